// tests of a folder the check does not know

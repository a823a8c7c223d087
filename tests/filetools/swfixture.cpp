// A small DLL with a version resource and one export, for the software
// search and sniffer tests.
extern "C" __declspec(dllexport) int SwFixtureAnswer() { return 42; }

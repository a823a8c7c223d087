// Seen through the forms the floors above precompile, never included.
int Bare() { return Application().Run(); }

/* A program of ours that holds three icons and does nothing. */
int main(void) { return 0; }

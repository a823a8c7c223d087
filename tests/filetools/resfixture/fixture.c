/* A library holding only the resource fixtures. */
int resfixture_kind(void) { return 47; }

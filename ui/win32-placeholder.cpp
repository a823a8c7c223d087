// Keeps the Windows library non-empty while its sources land one by one.

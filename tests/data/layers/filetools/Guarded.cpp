// A close spelled with a space, a typed catch that undoes and rethrows,
// and a catch nested in an undo block, which must not hide it. A catch
// that only rethrows, or rethrows on a condition, undoes nothing.
void Keep(HANDLE Other, Thing& T) {
  CloseHandle (Other);
  try {
    T.Change();
  } catch (const Exception& E) {
    T.Undo();
    throw;
  }
  try {
    T.Change();
  } catch (...) {
    try {
      T.Undo();
    } catch (...) {
    }
    throw;
  }
  try {
    T.Change();
  } catch (const EAbort&) {
    throw;
  } catch (const EInvalid& E) {
    if (!T.Known()) throw;
  }
}

#include "rtl/Piece.inc"

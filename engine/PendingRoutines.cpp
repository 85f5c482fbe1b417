// Curve-stage routines whose modules have not joined this library yet. Each
// leaves the document as it is; a module that lands removes its routine from
// this file and defines it in its own.
#include "engine/CurveRoutines.h"


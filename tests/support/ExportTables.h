// The six trait tables of an export emptied to their column counts, as an
// export's recompute finds them.
#pragma once

#include "document/DocumentModel.h"

namespace export_tables {

inline void Vider(DocumentModel& doc) {
    for (DoubleArray2D* t : {&doc.ArrayTraitsMedian, &doc.ArrayTraitsMedianDessus, &doc.ArrayTraitsMedianDessous})
        t->Redim(0, 11);
    for (DoubleArray2D* t :
         {&doc.ArrayTraitsContourFond, &doc.ArrayTraitsContourFondDessus, &doc.ArrayTraitsContourFondDessous})
        t->Redim(0, 22);
}

}  // namespace export_tables

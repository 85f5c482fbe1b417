// The start values of a document (the steps of opening a document window that
// touch only its data). Opening a window runs, in order:
//   SetOpenValues(doc);
//   if (!<preferences read>) SetFactoryValues(doc);
//   SetValuesOfEveryOpen(doc);
// The process-wide settings that opening without preferences also resets (the
// interface language "english" and font size 9) belong to the application.
#pragma once

class DocumentModel;

// Values every open sets before the preferences are read: the undo counter,
// the selection and tool flags, the grid colour, the polygon and vertex-figure
// tools and the colour-harmony settings.
void SetOpenValues(DocumentModel& doc);

// The factory settings, used when there is no preferences file: grid, curve
// parameters, colours, the three refresh flags and the display switches.
void SetFactoryValues(DocumentModel& doc);

// Values every open sets after the preferences: fast display and the show-
// corners switch on, the band-count combo showing `NombreBandesDegrade`, the
// four loop-colour lists emptied and the create-point tool drawn pressed.
void SetValuesOfEveryOpen(DocumentModel& doc);

// The three steps above for a window opened without a preferences file.
void OpenWithoutPreferences(DocumentModel& doc);

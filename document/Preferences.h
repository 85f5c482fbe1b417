// The preferences file "Preferences.vmn" in the folder "Velmoran Preferences"
// beside the application: the header lines of a document without points (see
// DocumentFile), the settings every new document window starts from, with the
// interface language and text size in line 5. The preferences window rewrites
// line 5 alone (app/PreferencesFile.h).
#pragma once

#include <string_view>

class DocumentModel;

namespace Preferences {

// File > Save Preferences: the window's settings, the interface language and
// the text size become the preferences (the folder is made when missing; the
// file is written beside the old one and renamed over it). Nothing of the
// window changes. False, with a message, when the file cannot be written.
bool EnregistrerPreferences(DocumentModel& doc);

// Whether a text is a whole preferences file: header lines 1 to 4 each closed
// by its end mark, and a line 5 of "Velmoran " and the version, a known
// language code and a text size.
bool PreferencesValides(std::string_view content);

// The start settings of a window being opened: lines 1 to 3 applied by the
// preferences reader (DocumentFile::Lecteur::Preferences), the language and
// the text size of line 5 into Globals, then the empty document redrawn. False,
// with nothing changed, when there is no preferences file or it is damaged;
// the window then takes the factory settings.
bool LecturePreferences(DocumentModel& doc);
// The same from the file's text.
bool AppliquerPreferences(DocumentModel& doc, std::string_view content);

}  // namespace Preferences

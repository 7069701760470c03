#pragma once
// The few texts of Qt's own widgets that a player meets (the right-click menu
// of the text and number fields, the open and save dialogs, the message box
// buttons), in French. The program ships no translation of Qt, and the
// interface must not switch to English in those places.

class QCoreApplication;

namespace zintara {

// Installs the French texts into `app` (once; later calls do nothing).
void installerTraductionQt(QCoreApplication& app);

} // namespace zintara

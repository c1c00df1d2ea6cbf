#pragma once

// Qt's own texts in German: the buttons of message boxes, the file dialog, the context
// menu of edit fields. The program speaks German whatever the system's language, so the
// German translations are loaded always, from the folder of the installed Qt
// translations; where they are not installed, Qt's English texts stay. Needs the
// QCoreApplication; the translations live as long as it does.
void InstallGermanQtTranslations();

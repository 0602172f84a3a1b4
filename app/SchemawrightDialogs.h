#ifndef SCHEMAWRIGHTDIALOGS_H
#define SCHEMAWRIGHTDIALOGS_H

#include <QString>
#include <QStringList>

class PLWPropWidget;
class QWidget;

// Pieces of the window's dialogs and outside programs
// (SchemawrightDialogs.cpp), kept apart so that they can be tested alone.
namespace swdialogs {

// The application preferences page set shown by "P&references...": a new
// page without parent, owned by the dialog that shows it.
PLWPropWidget *newPreferencesPages();

// Rich text of the about box: product and version, description, years up to
// `year` with the maker, the build stamp and the ODBC plug-in state.
QString aboutText(int year, bool odbcPlugin);
// "Mmm dd yyyy hh:mm:ss": when this program was built.
QString buildStamp();

// Asks for a line with the cursor on zero-based `cursorLine` of an editor
// whose line query answers `lineCount`; answers the zero-based line chosen,
// or -1 when the user cancelled.
int askLine(QWidget *parent, int cursorLine, int lineCount);

// The help viewer started from `programFolder`: the program and its one
// argument, the contents file one folder above.
QString helpProgram(const QString &programFolder);
QStringList helpArguments(const QString &programFolder);
// Starts the help viewer detached; false when it could not be started.
bool startHelpViewer(const QString &programFolder);

} // namespace swdialogs

#endif

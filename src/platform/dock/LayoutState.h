#pragma once
// Checks a main window's saved arrangement (the bytes of QMainWindow::saveState) before it is handed
// to QMainWindow::restoreState, which trusts its input: damaged bytes can make it index outside its
// dock areas, loop over billions of items or recurse without end. The check reads the whole state
// as the window writes it (dock areas, nested splits and tab groups, floating tab groups, tool bar
// lines) and accepts only what a window can have written: known markers, counts, positions and
// sizes within sane bounds, each panel named once, and nothing left over.
#include <QByteArray>
#include <QString>

// Empty when `state` is a well-formed arrangement saved with `version`; else why it is not.
QString CheckLayoutState(const QByteArray &state, int version);

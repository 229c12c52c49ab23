// The pictures of the window's actions and buttons: Breeze icons compiled into the program, assigned by
// the component's name once every area has built its components.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class QWidget;

// The icon of the given Breeze name from the program's resources, with every size the theme draws;
// a null icon for a name that is not compiled in.
QIcon BreezeIcon(const QString &Name);

// The Breeze name given to the component (action or button) of that name, or an empty text.
QString IconNameOf(const QString &ComponentName);
// The names of every component that gets an icon.
QStringList ComponentsWithIcons();

// Gives every action and button under Form its icon and sets how the tool buttons show it: beside their
// caption in the tool rows above the charts, alone (the caption as hint) in the narrow tool column of the
// selected-event chart.
void AssignIcons(QWidget *Form);

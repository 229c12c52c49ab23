#pragma once
// Opening a file or a web address with the desktop's default action (the shell's "open"). Tests put a
// recorder in place of the desktop.
#include <QString>
#include <functional>

// Opens target: a web address ("https://...") or a file path. The desktop's own reaction only; nothing
// is reported when it fails.
void ShellOpen(const QString &target);
// Replaces the desktop for the rest of the run; an empty function restores it.
void SetShellOpenHandler(std::function<void(const QString &)> handler);

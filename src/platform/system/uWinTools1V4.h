#pragma once
// Small services of the desktop: folders, the program's version text and the read-only registry.
#include <QString>

// Makes Path with all missing parent folders. False for a path that is empty after trimming blanks,
// else whether the folder exists afterwards.
bool ForceFolder(const QString &Path);

// The version numbers of a file. Only the running executable carries version information here (the
// project's version); any other file gives 0, 0, 0.
void GetFileVersionNumbers(const QString &FileName, quint16 &Major, quint16 &Minor, quint16 &Release);
// Major, then Minor and Release with a leading "0" when they have one digit: 1, 2, 28 give "1.02.28".
QString FormatVersionText(quint16 Major, quint16 Minor, quint16 Release);
QString GetFileVersionText(const QString &FileName);

// Full path of the running executable (folder and file name) and its folder with a trailing "/".
// Tests can point the folder elsewhere (an empty override goes back to the real one).
QString GetExecutableFullPath();
QString GetExecutableFolder();
void SetExecutableFolderOverride(const QString &Folder);

// The user's documents folder; empty when the system has none. Tests point it elsewhere with
// SetDocumentsFolderOverride (an empty override goes back to the system's folder).
QString GetDocumentsFolder();
void SetDocumentsFolderOverride(const QString &Folder);

// A string value of the current user's registry key (on Windows HKEY_CURRENT_USER\<Key>, elsewhere the
// native settings file of that key), opened read-only. Empty when the key or the value is missing.
QString ReadRegistryString(const QString &Key, const QString &ValueName);

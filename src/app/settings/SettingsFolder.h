#pragma once
#include <QString>

// The folder of the files that persist between runs: "Qel/settings/" inside the user's documents
// folder, made when missing. Empty when there is no documents folder or the folder cannot be made.
QString GetSettingsFolder();

// Where that folder belongs ("Qel/settings/" in the documents folder), made or not; empty when there
// is no documents folder.
QString SettingsFolderPath();

// Why the settings store refused a write, in words a person can act on. The store itself
// only says that it could not write; the file, its folder and its disk say why.
#pragma once

#include <QString>

// The reason, in capitals as the clock's pages write: a read-only file or folder, a full
// or read-only disk, a folder or file standing in the way, or the system's own words.
QString whySettingsWereNotSaved(const QString &filePath);

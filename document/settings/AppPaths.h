#pragma once
// Where the program keeps its own files (Settings.ini, save.dat, dothitam.tmp).
// Portable use keeps them beside the executable, as users of the program
// expect; an installed program's folder is normally read-only, and then they
// go to the user's configuration folder instead, so that nothing is lost.

#include <QString>

namespace kurvex {

/// The folder of the running executable (needs a QCoreApplication).
QString ProgramFolder();

/// The user's configuration folder for the program (not created here).
QString UserConfigFolder();

/// The folder of the program's own files: `programFolder` when a file can be
/// created in it, else `configFolder` (created when missing).
QString ChooseDataFolder(const QString& programFolder, const QString& configFolder);

/// The folder of the program's own files for this run; decided once.
QString ProgramDataFolder();

/// The full path of one of the program's own files, e.g. "Settings.ini".
QString ProgramDataPath(const QString& fileName);

/// The folder of what ships with the program and is only read (the sample
/// library "Library", the user's guide "guide", the version file): beside the
/// executable in the build tree and in a portable copy, and
/// `<prefix>/share/kurvex` when installed with the executable in
/// `<prefix>/bin`. Falls back to `programFolder` when neither holds them.
QString ChooseResourceFolder(const QString& programFolder);

} // namespace kurvex

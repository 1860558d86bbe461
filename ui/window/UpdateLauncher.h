#pragma once
// Starting the update checker UpdateKurvex, a separate program that lies in
// the program folder. It is started as a detached process with an argument
// list (never through a shell): with the word "startup" for the silent check
// at start-up, without arguments from the menu command.

#include <QString>

namespace kurvex {

struct Settings;

/// The path of the update checker in `programFolder`.
QString UpdateCheckerPath(const QString& programFolder);

/// Starts the checker; `silent` adds the argument "startup". False when the
/// program is missing or could not be started.
bool StartUpdateChecker(const QString& programFolder, bool silent);

/// Whether the silent check belongs to this start: the setting asks for it
/// and no other instance of the program is running (the first one checks).
bool ShouldCheckAtStartUp(const Settings& settings, bool otherInstanceRunning);

} // namespace kurvex

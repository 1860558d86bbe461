#pragma once
// The pages of the user's guide that the windows open, in one table, so that
// a test can check each against the guide that ships with the program.
//
// A topic is written as the windows name it: the page's file name, possibly
// after a folder ("HTML\\tim nghiem.html", "html\\ham co chua tham so.html")
// or after the guide's name ("...::/HTML\\thiet lap.html"). Only the file name
// counts: the guide keeps every page in one folder.

#include <QString>
#include <QStringList>

namespace kurvex::help {

inline constexpr const char* StartPage = "index.html";
inline constexpr const char* FunctionEditor = "HTML\\ve do thi.html";
inline constexpr const char* PointEditor = "HTML\\tap hop diem.html";
inline constexpr const char* LabelEditor = "HTML\\nhan, van ban.html";
inline constexpr const char* ParameterTable = "html\\ham co chua tham so.html";
inline constexpr const char* RegionEditor = "HTML\\dung mien phang va khoi tron xoay.html";
inline constexpr const char* DocumentProperties = "HTML\\thuoc tinh tai lieu.html";
inline constexpr const char* Background = "nen do thi.html";
inline constexpr const char* ImageExport = "trich xuat anh.html";
inline constexpr const char* Keypad = "cac ham va toan tu.html";
inline constexpr const char* Settings = "HTML\\thiet lap.html";
inline constexpr const char* Printing = "in do thi.html";

/// Every topic of the table above, and those of the analysis, study and
/// presentation windows (their windows pass the same texts).
QStringList KnownTopics();

/// The file name of the page of `topic`: the part after the last "\\" or
/// "/" (an empty topic is the start page).
QString TopicPage(const QString& topic);

} // namespace kurvex::help

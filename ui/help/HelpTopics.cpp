/*
 * Lists the help page names the windows pass and reduces a topic to its page file name.
 * KnownTopics puts the header's named constants before the literal names of the analysis, study
 * and presentation windows. TopicPage drops a folder or guide prefix, so topics that differ only
 * there compare equal.
 */
#include "ui/help/HelpTopics.h"

#include <algorithm>

namespace kurvex::help {

QStringList KnownTopics()
{
    const char* const topics[] = {
        StartPage, FunctionEditor, PointEditor, LabelEditor, ParameterTable, RegionEditor,
        DocumentProperties, Background, ImageExport, Keypad, Settings, Printing,
        // Analysis windows.
        "HTML\\tim nghiem.html", "HTML\\tuong giao.html", "HTML\\diemcodinh.html",
        "HTML\\tinh gia tri hs.html", "HTML\\tim dao ham.html", "HTML\\tap xac dinh.html",
        "HTML\\tiem can.html", "HTML\\tich phan.html", "HTML\\bang gia tri.html",
        "HTML\\tim cuc tri.html", "HTML\\max min.html", "HTML\\loi lom.html",
        // Study windows.
        "HTML\\khao sat chung.html", "HTML\\bang bien thien.html", "HTML\\tiep tuyen.html",
        "HTML\\khao sat tap diem hinh hoc.html", "HTML\\phep doi va bien doi ham so.html",
        // Presentations.
        "HTML\\ve ham so.html", "HTML\\co dan hs.html", "HTML\\bien doi hs.html"};
    QStringList all;
    for (const char* t : topics)
        all << QString::fromUtf8(t);
    return all;
}

QString TopicPage(const QString& topic)
{
    const QString t = topic.trimmed();
    // With no separator both searches give -1, so cut + 1 is 0 and the whole trimmed text stays; a
    // blank topic, or one ending in a separator, leaves an empty page, which becomes the start
    // page.
    const qsizetype cut = std::max(t.lastIndexOf(QLatin1Char('\\')), t.lastIndexOf(QLatin1Char('/')));
    const QString page = t.mid(cut + 1);
    return page.isEmpty() ? QString::fromLatin1(StartPage) : page;
}

} // namespace kurvex::help

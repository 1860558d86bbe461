// Verbs of the Vietnamese texts: the typed-text converter and the coded messages.

#include "cli/Cli.h"

#include "document/text/Messages.h"
#include "document/text/VniText.h"

#include <QString>
#include <QStringList>

namespace kurvex::cli {

namespace {

int RunVni(const Args& args)
{
    const QString text = QString::fromUtf8(args.Positional(0).c_str());
    PrintLine(VniToUnicode(text).toStdString());
    return 0;
}

int RunMessage(const Args& args)
{
    // Message codes are 8-bit numbers; codes outside the table still compose.
    bool ok = false;
    const int code = QString::fromStdString(args.Positional(0)).trimmed().toInt(&ok, 10);
    if (!ok || code < 0 || code > 255)
        return Refuse("the message code must be a whole number from 0 to 255, got \"" +
                      args.Positional(0) + "\"");
    const QString header = QString::fromUtf8(args.Value("header").value_or("").c_str());
    // One line of output per line of the box (the box's own breaks are CR LF).
    const QStringList lines = ComposeMessage(code, header).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        PrintLine(line.toStdString());
    return 0;
}

} // namespace

static const bool registered = RegisterVerbs({
    {"vni", "TEXT", "converts VNI-typed Vietnamese text (\"d9u7o75c\") to Unicode", {}, 1, 1, RunVni},
    {"message", "[--header TEXT] N",
     "prints coded message N as its box shows it; --header: the refused document's header (message 29)",
     {{"header", true}}, 1, 1, RunMessage},
});

} // namespace kurvex::cli

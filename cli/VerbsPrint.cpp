// The verb "print": the pages a print of a document would produce, written
// to a PDF file through the same page plan and drawing as the print dialog
// (title and footer on, as the dialog starts). The file is written whole or
// not at all.

#include "cli/Cli.h"

#include "document/file/DocumentFile.h"
#include "document/model/Document.h"
#include "document/text/Messages.h"
#include "render/print/PagePrinter.h"
#include "render/print/PrintPlan.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>

namespace kurvex::cli {

namespace {

/// The spaces of --spaces: "current", "all" or numbers separated by commas.
/// False after a message when a number is not a space of the document.
bool ReadSpaces(const std::string& text, const Document& doc, std::vector<int>& spaces)
{
    if (text == "current") {
        spaces = SpacesToPrint(PrintChoice::CurrentSpace, doc.currentSpace, 0, doc.spaceCount());
        return true;
    }
    if (text == "all") {
        spaces = SpacesToPrint(PrintChoice::AllSpaces, doc.currentSpace, 0, doc.spaceCount());
        return true;
    }
    for (const QString& part : QString::fromStdString(text).split(QLatin1Char(','))) {
        bool ok = false;
        const QString number = part.trimmed();
        const int s = number.toInt(&ok);
        if (!ok || number.startsWith(QLatin1Char('+')) || s < 1 || s > doc.spaceCount()) {
            Refuse("--spaces takes all, current or space numbers from 1 to " + std::to_string(doc.spaceCount()) +
                   " separated by commas, got \"" + text + "\"");
            return false;
        }
        spaces.push_back(s);
    }
    return true;
}

int RunPrint(const Args& args)
{
    const auto out = args.Value("pdf");
    if (!out || out->empty())
        throw UsageError("print needs --pdf OUT");

    EnsureGui();
    Document doc;
    const QString path = QString::fromStdString(args.Positional(0));
    const ReadResult read = ReadDocumentFile(path, doc);
    if (!read.ok) {
        QString message = ComposeMessage(read.messageCode, read.headerText);
        message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return Refuse(message.toStdString() + " (" + read.reason.toStdString() + ")");
    }
    std::vector<int> spaces;
    if (!ReadSpaces(args.Value("spaces").value_or("current"), doc, spaces))
        return 1;

    PrintSettings settings;
    settings.landscape = args.Has("landscape");
    // The title names the document as the window would: by its file.
    settings.title = PrintTitle(path, doc.info.author);
    const std::vector<PagePlan> pages = PlanPrintJob(doc, settings, spaces);
    if (pages.empty())
        return Refuse("the document has no space to print");

    QSaveFile file(QString::fromStdString(*out));
    if (!file.open(QIODevice::WriteOnly))
        return Refuse("the pages could not be written to \"" + *out + "\"");
    bool ok = false;
    {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("Kurvex"));
        pdf.setTitle(settings.title);
        EvaluatorContext evaluator;
        ok = PreparePrintDevice(pdf, settings.landscape) &&
             PrintPages(doc, pages, pdf, evaluator, RenderOptions{});
    }
    if (!ok || !file.commit()) {
        file.cancelWriting();
        return Refuse("the pages could not be written to \"" + *out + "\"");
    }
    PrintLine(std::to_string(pages.size()));
    return 0;
}

const bool registered = RegisterVerbs({
    {"print", "--pdf OUT [--spaces all|current|N,...] [--landscape] DOC",
     "writes the pages a print of DOC would produce (one A4 page per space, with the title and "
     "footer) to the PDF file OUT and prints the number of pages; --spaces: the current space "
     "(default), all, or space numbers such as 1,3",
     {{"pdf", true}, {"spaces", true}, {"landscape", false}}, 1, 1, RunPrint},
});

} // namespace

} // namespace kurvex::cli

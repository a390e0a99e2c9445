/*
 * Makes the two PDF documents in a per-user cache folder and shows them. Each Make… call clears
 * `error`, takes a fresh, uniquely named file from newDocumentPath (which first prunes week-old
 * documents), hands its path to a writer from pdf_documents, and deletes the file again when the
 * writer fails. The show hook and the estimate's lines per page are function-local statics shared
 * by every caller. The hook is read at each ShowPDF, so it only needs to be set before showing.
 * The Ansi… entry points convert the mirror records and code page 932 text first, then raise
 * AppError for an empty path or a failed show.
 */
#include "orders/pdf_maker.h"

#include "app/app_error.h"
#include "app/cp932.h"
#include "app/fixed_text.h"
#include "app/prompt_service.h"
#include "orders/ansi_records.h"
#include "orders/pdf_documents.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace Velto {

using namespace Qt::StringLiterals;

namespace {

// Uses the "Velto::PdfMaker" context, the same one PdfSheet::begin uses, so the shared error text
// has one translation.
QString tr(const char *s)
{
    return QCoreApplication::translate("Velto::PdfMaker", s);
}

// It is three characters long, so the offsets in SplitKakakuText skip kSeparator.size() past each
// match.
const QString kSeparator = u"[|]"_s;
const QString kKakakuPrefix = u"kakaku-"_s;
const QString kMitumoriPrefix = u"mitumori-"_s;
constexpr int kKeepDays = 7;

// One hook and one page count for the whole program, built on first use. An empty hook sends
// ShowPDF to the system viewer.
PdfShowHook &showHook()
{
    static PdfShowHook hook;
    return hook;
}

int &partsPerPage()
{
    static int count = 6;
    return count;
}

// Removes this maker's documents older than a week (they were only ever meant to be looked at).
void removeOldDocuments(const QDir &dir)
{
    // Only files matching the two prefixes are considered, so other files in the folder stay. A
    // remove that fails is ignored.
    const QDateTime limit = QDateTime::currentDateTime().addDays(-kKeepDays);
    const QFileInfoList files =
        dir.entryInfoList({kKakakuPrefix + u"*.pdf"_s, kMitumoriPrefix + u"*.pdf"_s}, QDir::Files);
    for (const QFileInfo &file : files)
        if (file.lastModified() < limit)
            QFile::remove(file.absoluteFilePath());
}

// A new, unique file in the maker's folder; empty with `error` when none can be made.
QString newDocumentPath(const QString &prefix, QString &error)
{
    const QString folder = PdfMakerFolder();
    QDir dir(folder);
    if (!dir.mkpath(u"."_s)) {
        error = tr("PDFの保存フォルダを作成できません：") + folder;
        return {};
    }
    removeOldDocuments(dir);
    // QTemporaryFile replaces XXXXXX with random characters, so two documents made in the same
    // second still get distinct names.
    QTemporaryFile file(dir.filePath(prefix + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss-"_s) +
                                     u"XXXXXX.pdf"_s));
    // Without this, the file would be deleted when `file` goes out of scope, before the writer is
    // given its path.
    file.setAutoRemove(false);
    if (!file.open()) {
        error = tr("PDFファイルを作成できません：") + folder;
        return {};
    }
    return file.fileName();
}

// A writer that returns false has already put its reason in `error`. Its partial file is removed,
// so callers see either a finished document's path or an empty string.
template <typename Write>
QString makeDocument(const QString &prefix, QString &error, Write write)
{
    const QString path = newDocumentPath(prefix, error);
    if (path.isEmpty())
        return {};
    if (!write(path)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

} // namespace

void SetPdfShowHook(PdfShowHook hook)
{
    showHook() = std::move(hook);
}

void SetMitumoriPartsPerPage(int count)
{
    // Example: 0 becomes 1 and 12 becomes 10.
    partsPerPage() = std::clamp(count, 1, 10);
}

int MitumoriPartsPerPage()
{
    return partsPerPage();
}

QString PdfMakerFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + u"/Velto/pdfs"_s;
}

QString MakeKakakuPDF(const TZadoParts &part, const QString &remarks, const QString &estimateMessage,
                      int sysVer, QString &error)
{
    error.clear();
    return makeDocument(kKakakuPrefix, error, [&](const QString &path) {
        return detail::WriteKakakuSheet(path, part, remarks, estimateMessage, sysVer, error);
    });
}

QString MakeMitumoriPDF(const std::vector<TOrderFILE> &orders, QString &error)
{
    error.clear();
    return makeDocument(kMitumoriPrefix, error, [&](const QString &path) {
        return detail::WriteMitumoriSheet(path, orders, partsPerPage(), error);
    });
}

bool ShowPDF(const QString &pdfPath, const QString &caption)
{
    // An installed hook decides alone: its false is returned without trying the system viewer.
    if (showHook())
        return showHook()(pdfPath, caption);
    return PromptService::instance().openWithSystem(pdfPath);
}

KakakuText SplitKakakuText(const QString &text)
{
    KakakuText out;
    // Example: "abc[|]msg[|] 1520" gives first=3 and last=9. The remarks are "abc" and the message
    // is mid(6, 3) = "msg"; " 1520" is trimmed to 1520. With one separator, everything after it is
    // the message and sysVer stays 0.
    const qsizetype first = text.indexOf(kSeparator);
    if (first < 0) {
        out.remarks = text;
        return out;
    }
    out.remarks = text.left(first);
    const qsizetype last = text.lastIndexOf(kSeparator);
    if (last == first) {
        out.estimateMessage = text.mid(first + kSeparator.size());
        return out;
    }
    out.estimateMessage = text.mid(first + kSeparator.size(), last - first - kSeparator.size());
    bool ok = false;
    const int version = text.mid(last + kSeparator.size()).trimmed().toInt(&ok);
    // Zero or a negative number counts as no version.
    out.sysVer = ok && version > 0 ? version : 0;
    return out;
}

void AnsiKakakuPDF(const TZadoPartsA *part, const char *text)
{
    if (!part)
        throw AppError(tr("価格計算書を作成する部品がありません。"));
    TZadoParts parts;
    AnsiToParts(*part, parts);
    // A null text behaves like an empty one: every part is empty and the version is 0.
    const KakakuText t = SplitKakakuText(text ? Cp932::decode(QByteArray(text)) : QString());
    QString error;
    const QString path = MakeKakakuPDF(parts, t.remarks, t.estimateMessage, t.sysVer, error);
    if (path.isEmpty())
        throw AppError(error);
    if (!ShowPDF(path, FixedText::text(parts.SinaCD)))
        throw AppError(tr("価格計算書を表示できません：") + path);
}

void AnsiMitumoriPDF(const std::vector<TOrderFILEAnsi> &orders)
{
    std::vector<TOrderFILE> wide;
    wide.reserve(orders.size());
    for (const TOrderFILEAnsi &order : orders)
        wide.push_back(AnsiToOrderFile(order));
    QString error;
    const QString path = MakeMitumoriPDF(wide, error);
    if (path.isEmpty())
        throw AppError(error);
    if (!ShowPDF(path, tr("御見積書")))
        throw AppError(tr("見積書を表示できません：") + path);
}

} // namespace Velto

/*
 * Holds the rules of the re-design sheet for a saved part: which actions it offers, and which code
 * the Trevo service is opened with. It also covers how the drawing title fields are read, checked
 * and written back, and where an embedded drawing is written. The functions keep no state. Only
 * serviceRequest (filling an empty VeltoCD) and applyTitleTexts change the part. Catalogue tables
 * are read under `root` through Engine::readTableValue.
 */
#include "orders/redesign_trevo.h"

#include "app/fixed_text.h"
#include "engine/ini_table.h"
#include "parts/part_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using Velto::FixedText::setText;
using Velto::FixedText::text;

namespace Velto::Trevo {

namespace {

bool isTrevoCode(const QString &code)
{
    return code.startsWith("V1-"_L1) || code.startsWith("TREVO-"_L1);
}

// Removes the first group from `open` to the next `close` after it; false when there is none.
bool removeGroup(QString &code, QLatin1StringView open, QChar close)
{
    const qsizetype from = code.indexOf(open);
    if (from < 0)
        return false;
    // The close is searched only after the opening pair, and the removed span runs from the '-' to
    // the close inclusive.
    const qsizetype to = code.indexOf(close, from + open.size());
    if (to < 0)
        return false;
    code.remove(from, to - from + 1);
    return true;
}

} // namespace

QString serviceCode(const QString &code)
{
    QString out = code.trimmed();
    // Repeats while a "-(" still has a ")" after it; the square and curly groups go once only.
    // Example: " AB-(1)-(2)-[X]@ " becomes "AB".
    while (removeGroup(out, "-("_L1, u')')) {
    }
    removeGroup(out, "-["_L1, u']');
    removeGroup(out, "-{"_L1, u'}');
    if (const qsizetype at = out.indexOf("VADI-"_L1); at >= 0)
        out.remove(at, 5);
    out.remove(u'@');
    out.remove(u'$');
    return out;
}

SheetButtons sheetButtons(const TZadoParts &part, const QString &rowCaption)
{
    SheetButtons b;
    // The base set is chosen by the code first, then the isTrevo flag, then Kind '4'. The row
    // caption can only take actions away afterwards.
    if (isTrevoCode(text(part.SinaCD)))
        b = {false, true, false, true, true};
    else if (part.isTrevo)
        b = {true, true, true, true, true};
    else if (part.Kind == u'4')
        b = {false, false, true, false, true};
    else
        b = {true, false, true, false, true};
    if (rowCaption == u"外"_s)
        b.trevo = b.popTrevo = false;
    if (rowCaption == u"未"_s || rowCaption == u"？"_s)
        b.trevo = b.popTrevo = b.drawing = false;
    return b;
}

ServiceRequest serviceRequest(TZadoParts &part, const QString &root,
                              const std::function<int(const QString &)> &checkCode)
{
    ServiceRequest r;
    // Sets the message and returns a copy of `r` with ok still false, so each refusal is a single
    // return.
    const auto refuse = [&r](bool warning, const char *message) {
        r.warning = warning;
        r.message = QCoreApplication::translate("Trevo", message);
        return r;
    };
    const char *const sizeRefused = "ご指定の寸法ではTrevoをご利用いただけません。\r\nお問い合わせください。";
    if (part.Kind == u'3')
        return refuse(true, sizeRefused);
    const QString sinaCD = text(part.SinaCD);
    if (isTrevoCode(sinaCD)) {
        r.sinacd = text(part.CatalogCD);
        r.sinacdOrg = text(part.VeltoCD);
        if (r.sinacdOrg.isEmpty()) {
            const int at = FindTrevoOptionPos(r.sinacd, root);
            // Example: at = 8 keeps the first 7 characters, and 0 or less keeps the whole
            // catalogue code. The result is written into the part for later requests.
            r.sinacdOrg = at > 0 ? r.sinacd.left(at - 1) : r.sinacd;
            setText(part.VeltoCD, r.sinacdOrg);
        }
        r.ok = true;
        return r;
    }
    // The type is the upper-cased text before the first '-'. A table value "2" for it under TREVO
    // sends the order code unchanged and skips the code check.
    const QString type = sinaCD.section(u'-', 0, 0).trimmed().toUpper();
    if (Engine::readTableValue(Engine::tablePath(root, u"ZEZ_TYPE_CHECK.ini"_s), u"TREVO", type).trimmed()
        == u"2"_s) {
        r.sinacd = r.sinacdOrg = sinaCD;
        r.ok = true;
        return r;
    }
    const QString code = serviceCode(text(part.VeltoCD));
    if (code.isEmpty())
        return refuse(false, "保存データが不完全のため、Trevoをご利用いただけません。");
    // Only parts with Sysver 285 or below go through the caller's check; a non-zero result refuses
    // with the size warning.
    if (part.Sysver <= 285 && checkCode(code) != 0)
        return refuse(true, sizeRefused);
    r.sinacd = r.sinacdOrg = code;
    r.ok = true;
    return r;
}

std::optional<quint16> titleNumber(const QString &value)
{
    bool ok = false;
    // Example: " 70000 " and "-1" give nullopt, while "abc" or "" give 0.
    const qlonglong n = value.trimmed().toLongLong(&ok);
    if (!ok)
        return quint16(0);
    if (n > 65535 || n < 0)
        return std::nullopt;
    return quint16(n);
}

QString stampText(const QString &stored)
{
    if (stored.size() != 12)
        return stored;
    // The year gets "20" prefixed and the last two characters are not shown.
    return u"20"_s + stored.mid(0, 2) + u'/' + stored.mid(2, 2) + u'/' + stored.mid(4, 2) + u' ' + stored.mid(6, 2)
         + u':' + stored.mid(8, 2);
}

} // namespace Velto::Trevo

namespace Velto::Trevo {

MaterialTexts materialTexts(const QString &catalogCode, const QString &root)
{
    MaterialTexts m;
    const QStringList fields = catalogCode.split(u'-');
    if (fields.size() >= 2) {
        // The key is the first two '-' fields: "AB-CD-10" looks up "AB-CD". A code without '-'
        // leaves the first three texts empty.
        const QString key = fields.at(0) + u'-' + fields.at(1);
        const QString row =
            Engine::readTableValue(Engine::tablePath(root, u"TB_NAME_MATERIAL_M.ini"_s), u"DATA", key);
        QStringList values = row.split(u',');
        for (QString &v : values) {
            v = v.trimmed();
            // Each value is trimmed and loses one pair of surrounding double quotes; missing
            // positions come back empty from value().
            if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
                v = v.mid(1, v.size() - 2);
        }
        m.material = values.value(0);
        m.surface = values.value(1);
        m.heat = values.value(2);
        m.surfaceCaption = values.value(3);
        m.heatCaption = values.value(4);
    }
    if (m.surfaceCaption.isEmpty())
        m.surfaceCaption = QCoreApplication::translate("Trevo", "表面処理");
    if (m.heatCaption.isEmpty())
        m.heatCaption = QCoreApplication::translate("Trevo", "熱処理");
    return m;
}

TitleTexts titleTexts(const TZadoParts &part)
{
    const auto number = [](quint16 n) { return n == 0 ? QString() : QString::number(n); };
    return {text(part.UserSinaNm), text(part.UserSinacd), text(part.Buban),  number(part.Suryo), text(part.Kenzu),
            text(part.Sekkei),     text(part.Seizu),      text(part.Shamei), number(part.Weight), text(part.ZuBikou)};
}

bool applyTitleTexts(TZadoParts &part, const TitleTexts &t, const QDateTime &now, QString *badField)
{
    const std::optional<quint16> suryo = titleNumber(t.suryo);
    const std::optional<quint16> weight = titleNumber(t.weight);
    // Both numbers are checked before anything is written, so a failure leaves the part untouched.
    // When both fail, the quantity is named.
    if (!suryo || !weight) {
        if (badField)
            *badField = QCoreApplication::translate("Trevo", !suryo ? "数量" : "重量");
        return false;
    }
    setText(part.UserSinacd, t.userSinacd);
    setText(part.UserSinaNm, t.userSinaNm);
    setText(part.Buban, t.buban);
    part.Suryo = *suryo;
    setText(part.Kenzu, t.kenzu);
    setText(part.Sekkei, t.sekkei);
    setText(part.Seizu, t.seizu);
    setText(part.Shamei, t.shamei);
    // The remark is a single line on the drawing.
    setText(part.ZuBikou, QString(t.zuBikou).remove(u'\r').remove(u'\n'));
    part.Weight = *weight;
    setText(part.Kousinday, now.toString(u"yyMMddHHmmss"_s));
    return true;
}

ReDesignTarget reDesignTarget(const TZadoParts &part)
{
    ReDesignTarget r;
    const QString velto = text(part.VeltoCD);
    const QString catalog = text(part.CatalogCD);
    if (!velto.isEmpty()) {
        r.code = velto;
    } else if (!catalog.isEmpty()) {
        r.code = catalog;
    } else {
        r.code = text(part.SinaCD);
        r.catalogCode = false;
    }
    // An empty VeltoCD does not start with "VADI-", so a Kind '1' part without one opens without
    // the check.
    r.noCheck = part.Kind == u'1' && !velto.startsWith("VADI-"_L1);
    return r;
}

QString writeEmbeddedDrawing(const TZadoParts &part, const QString &root, const QDateTime &now, QString *error)
{
    const QString folder = QDir(root).filePath(u"Update"_s);
    const QString path = folder + u"/TMP_"_s + now.toString(u"yyMMddHHmmss"_s)
                       + (part.DrawKind == u'3' ? u".pdf"_s : u".tif"_s);
    QFile file(path);
    if (part.DrawData.isEmpty()) {
        *error = QCoreApplication::translate("Trevo", "図面データがありません");
        return {};
    }
    // The folder is created on demand. A short write counts as failure, and `error` gets the path
    // and Qt's error text.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(part.DrawData) != part.DrawData.size()) {
        *error = path + u"\r\n"_s + file.errorString();
        return {};
    }
    return path;
}

} // namespace Velto::Trevo

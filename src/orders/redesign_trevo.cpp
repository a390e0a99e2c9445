#include "orders/redesign_trevo.h"

#include "app/fixed_text.h"
#include "engine/ini_table.h"
#include "parts/part_helpers.h"

#include <QCoreApplication>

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
            r.sinacdOrg = at > 0 ? r.sinacd.left(at - 1) : r.sinacd;
            setText(part.VeltoCD, r.sinacdOrg);
        }
        r.ok = true;
        return r;
    }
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
    if (part.Sysver <= 285 && checkCode(code) != 0)
        return refuse(true, sizeRefused);
    r.sinacd = r.sinacdOrg = code;
    r.ok = true;
    return r;
}

std::optional<quint16> titleNumber(const QString &value)
{
    bool ok = false;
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
    return u"20"_s + stored.mid(0, 2) + u'/' + stored.mid(2, 2) + u'/' + stored.mid(4, 2) + u' ' + stored.mid(6, 2)
         + u':' + stored.mid(8, 2);
}

} // namespace Velto::Trevo

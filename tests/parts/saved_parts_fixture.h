#pragma once

#include "parts/velto_nvf.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

// Part files written for the saved-parts tests.
namespace SavedPartsTest {

using namespace Qt::StringLiterals;

struct PartSpec
{
    QString shortCode; // RiloTanCode
    QString code;      // SinaCD
    QString name;      // SinaNm
    char16_t kind = u'1';
    QString erno;      // priced when set
    int firstBandMin = 0;
};

// Writes a one-part file to `path`.
inline void writePart(const QString &path, const PartSpec &spec)
{
    using Velto::FixedText::setText;
    auto file = std::make_unique<Velto::TZadoFILE>();
    Velto::TZadoParts part{};
    setText(part.RiloTanCode, spec.shortCode);
    setText(part.SinaCD, spec.code);
    setText(part.CatalogCD, spec.code);
    setText(part.SinaNm, spec.name);
    setText(part.ERNO, spec.erno);
    setText(part.SaveDate, u"240102030405");
    setText(part.Kousinday, u"240203040506");
    part.Kind = spec.kind;
    if (spec.firstBandMin > 0) {
        part.PriceRange[0].NUMMIN = spec.firstBandMin;
        part.PriceRange[0].NUMMAX = 9;
        part.PriceRange[0].Uri = 12345;
        part.PriceRange[0].Nouki = 5;
    }
    file->PartsRec.push_back(part);
    file->Prop.PrtCount = 1;
    Velto::TVeltoNVF nvf;
    nvf.WriteFileNVF(path, *file);
}

// A folder of three parts, a file in capitals, a non-part file and a broken part file:
// "b.nvf" (C1-0002, not priced), "a.nvf" (KSPC10..., priced), "C.NVF" (unchecked), "x.bkt", "broken.nvf".
inline void writeSampleFolder(const QString &folder)
{
    QDir().mkpath(folder);
    writePart(folder + u"/b.nvf"_s, {u"C1-0002"_s, u"KSPC20-C3604-D20-L15"_s, u"ブッシュ"_s, u'2', {}, 0});
    writePart(folder + u"/a.nvf"_s, {{}, u"KSPC10-C3604-D20-L15"_s, u"カラー"_s, u'1', u"E0001"_s, 1});
    writePart(folder + u"/C.NVF"_s, {{}, u"AAA-1"_s, u"未チェック品"_s, u'0', {}, 0});
    writePart(folder + u"/x.bkt"_s, {{}, u"BKT-1"_s, u"ブラケット"_s, u'1', {}, 0});
    QFile broken(folder + u"/broken.nvf"_s);
    broken.open(QIODevice::WriteOnly);
    broken.write("not a part file");
}

} // namespace SavedPartsTest

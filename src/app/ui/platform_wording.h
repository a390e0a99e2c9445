#pragma once

#include <QTranslator>

namespace Velto {

// The few texts that name the other platform's programs ("ＩＥ", "エクスプローラ", the
// "Windows" folder), said for the platform the program runs on. The texts stay the source
// strings in the code; this translator shows the equivalent wording where they do not fit.
class TPlatformWording : public QTranslator
{
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

    // The wording for this platform of a source text; empty when the text stays as it is.
    static QString Wording(const QString &sourceText);
};

} // namespace Velto

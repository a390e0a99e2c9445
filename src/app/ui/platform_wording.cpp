/*
 * Replacement wording for messages that name Windows tools. TPlatformWording::Wording maps fixed
 * source texts to neutral wording on other platforms and gives nothing on Windows; translate
 * passes each requested source text through it.
 */
#include "app/ui/platform_wording.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace Velto {

QString TPlatformWording::Wording(const QString &sourceText)
{
#ifdef Q_OS_WIN
    Q_UNUSED(sourceText);
    return {};
#else
    // Keys must match the source texts exactly, including the full-width letters and "\r\n".
    static const QHash<QString, QString> wording = {
        {u"失敗する場合はＩＥで先にログインして下さい"_s,
         u"失敗する場合はブラウザで先にログインして下さい"_s},
        {u"処理がタイムアウトしました。\r\n自動ログインに失敗する場合は、Internet ExplorerでＯＲＶＯに先にログインしてください。"_s,
         u"処理がタイムアウトしました。\r\n自動ログインに失敗する場合は、ブラウザでＯＲＶＯに先にログインしてください。"_s},
        {u"エクスプローラで開く(&X)"_s, u"ファイルマネージャーで開く(&X)"_s},
        {u"安全のため、Windows以下のフォルダーは選択できません"_s,
         u"安全のため、システムのフォルダーは選択できません"_s},
        {u"Windowsﾌｫﾙﾀﾞｰ以下は登録できません"_s, u"システムのﾌｫﾙﾀﾞｰ以下は登録できません"_s},
    };
    // A text without an entry gives an empty text.
    return wording.value(sourceText);
#endif
}

QString TPlatformWording::translate(const char *, const char *sourceText, const char *, int) const
{
    // Context, disambiguation and count are ignored; only the source text selects the wording.
    return Wording(QString::fromUtf8(sourceText));
}

bool TPlatformWording::isEmpty() const
{
    // Reports being non-empty on every platform, including Windows where Wording gives nothing.
    return false;
}

} // namespace Velto

#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace Velto {

// The log viewer: a copy of a log taken when it was opened, to read at leisure or copy out.
class TfrmLogView : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogView(QWidget *parent = nullptr);

    // Copies every line of `memo` into the viewer (later lines of the log are not shown).
    void SetMemLog(const QPlainTextEdit *memo);
    QString Text() const;
    // "クリップボードにコピー": the whole text, selected, onto the clipboard.
    void CopyToClipboard();

private:
    QPlainTextEdit *m_memo = nullptr;
};

// The notice of the maker's service for parts outside the catalogue standards, with the code
// being designed ready to copy into the service's web form.
class TfrmCatalogSQService : public QDialog
{
    Q_OBJECT
public:
    // `formUrl`: the service's web form, opened by the link.
    TfrmCatalogSQService(const QString &formUrl, QWidget *parent = nullptr);

    void SetSinacd(const QString &code);
    QString Sinacd() const { return m_sinacd; }
    // "設計型式をコピー": the code onto the clipboard as plain text.
    void CopyCode();
    QString FormUrl() const { return m_formUrl; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_sinacd;
    QString m_formUrl;
    QLineEdit *m_code = nullptr;
};

} // namespace Velto

#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace Velto {

class TCommDataM;

// The notice that the PDF catalogues are installed apart from the program, with their download
// address and a switch that stops the notice from appearing again.
class TfrmNewsBord : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewsBord(TCommDataM &comm, QWidget *parent = nullptr);

    void SetURL(const QString &url) { m_url = url; }
    QString URL() const { return m_url; }
    // The link and "ダウンロード": the download address with the system's browser.
    void Download();
    // "閉じる(&C)": with "次回から表示しない" checked the notice is switched off for good.
    void CloseClick();

    QCheckBox *NoMoreCheck() const { return m_noMore; }
    QLabel *LinkLabel() const { return m_link; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TCommDataM &m_comm;
    QString m_url;
    QLabel *m_link = nullptr;
    QCheckBox *m_noMore = nullptr;
};

} // namespace Velto

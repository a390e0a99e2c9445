#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace Velto {

class TCommDataM;

// The main window's row of links and buttons: member registration, print forms, help, contact,
// PDF catalogues, the maker's parts site and "終 了". What needs the main window is signalled.
class TMainLinkBar : public QWidget
{
    Q_OBJECT
public:
    explicit TMainLinkBar(TCommDataM &commData, QWidget *parent = nullptr);

    // Opens a file of the installation folder with the system.
    static bool OpenInstalledFile(const TCommDataM &commData, const QString &relative,
                                  QObject *owner = nullptr);

    // The maker's three PDF catalogues: menu text and address.
    struct PdfCatalogue
    {
        QString text;
        QString url;
    };
    static QList<PdfCatalogue> PdfCatalogues(TCommDataM &commData);

    QPushButton *MemberButton() const { return m_member; }
    QLabel *PartsSiteLink() const { return m_partsSite; }
    // The help menu's version information (enabled once the settings window exists).
    QAction *VersionAction() const { return m_version; }
    // Whether the version information can be shown (checked when the help menu opens).
    std::function<bool()> VersionAvailable;
    // The demo window showing a file (it comes with the small windows; unset: entries disabled).
    std::function<void(const QString &file)> OpenDemo;

Q_SIGNALS:
    // The member button, with whether Ctrl and Alt were held.
    void MemberClicked(bool ctrlAlt);
    void UpdateCheckWanted();
    void VersionInfoWanted();
    void CloseWanted();

private:
    void contact();
    void runMente(const QString &argument);

    TCommDataM &m_comm;
    QPushButton *m_member = nullptr;
    QLabel *m_partsSite = nullptr;
    QAction *m_version = nullptr;
};

} // namespace Velto

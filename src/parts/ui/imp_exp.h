#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

namespace Velto {

class TCommDataM;

// The import and export window ("インポート／エクスポート"): part files of a folder written as a
// CSV list, and a CSV list read into part files of a folder, each page with its status memo. The
// code that places it in the work area fills the hooks.
class TfrmImpExp : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmImpExp(TCommDataM &comm, QWidget *parent = nullptr);

    static QString Caption();

    // Export page: lists the part files of a folder; checks; writes the list.
    void ListFolder(const QString &folder);
    void AddFolderClick();
    void SetChecked(int row, bool on);
    bool ExportClick();
    // Import page.
    void ChooseCsvClick();
    void ChooseImportFolderClick();
    bool ImportClick();
    void ReportError();

    std::function<void(const QString &)> SetTabCaption;
    std::function<void()> CloseRequested;
    std::function<void(bool)> SetBusy;
    // The folder dialog of the import target (title, initial folder); the chosen folder or empty.
    std::function<QString(const QString &, const QString &)> ChooseImportFolder;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    QTabWidget *pcMain = nullptr;
    QComboBox *cbFolder = nullptr;
    QTreeWidget *PartsListView = nullptr;
    QLabel *lbCount = nullptr;
    QLineEdit *edExpFolder = nullptr;
    QLineEdit *edExpFile = nullptr;
    QPlainTextEdit *memoExp = nullptr;
    QLineEdit *edImpFile = nullptr;
    QLineEdit *edImpFolder = nullptr;
    QLabel *lbOK = nullptr;
    QPlainTextEdit *memoImp = nullptr;

    enum Column { ColCode, ColLength, ColShortCode, ColPath, ColCreated, ColUpdated, ColUserCode, ColUserName };

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildExportPage();
    QWidget *buildImportPage();
    void addMemo(QPlainTextEdit *memo, const QString &text);
    // A Yes/Cancel question about creating a missing folder; true when it exists afterwards.
    bool ensureFolder(const QString &folder, const QString &question, QPlainTextEdit *memo);
    void busy(bool on);

    TCommDataM &m_comm;
};

} // namespace Velto

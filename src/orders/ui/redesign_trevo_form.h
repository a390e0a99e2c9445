#pragma once

#include "windows/velto_custom_form.h"

#include <QString>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Velto {

class TCommDataM;
class TfrmFileMenteComm;
class TfrmVeltoWork;

// "設計変更・追加工Trevo": the saved-parts window of the re-design kind with a sheet beside the
// list. The sheet shows the selected part, lets the user edit the texts of its drawing title and
// opens the part again in a design window, in the additional-machining service (Trevo) or as a
// drawing. A work-area tab.
class TfrmReDesignTrevo : public TVeltoCustomForm
{
    Q_OBJECT

public:
    TfrmReDesignTrevo(TCommDataM &comm, TfrmVeltoWork &work, QWidget *parent = nullptr);
    ~TfrmReDesignTrevo() override;

    // Opens a saved part in a new design window of the work window (set by the design side,
    // which this library cannot see); the work window holds the query mode, file and check flag.
    static inline std::function<void(TfrmVeltoWork &work, const QString &code, const QString &nvfPath)> OpenDesign;
    // Opens the member registration (set by the main window's jobs).
    static inline std::function<void()> OpenMemberRegistration;

    // Shows a folder (and selects a file in it).
    void ShowLocation(const QString &folder, const QString &file);
    // The file to select: selected (case-insensitively by name) once the list holds it.
    void SetOpenNvfFile(const QString &path);
    QString OpenNvfFile() const { return m_openNvfFile; }

    // Re-reads the folder (called by the Trevo web window after a part was fetched).
    Q_INVOKABLE void UpdateDisp();

    // The sheet's actions.
    void ReDesignClick();
    void TrevoClick();
    void PreviewClick();
    // "図面情報 更新！": writes the edited title texts; false when refused or not written.
    bool ZuKousinClick();
    // "...": the product name from the catalogue; false when it was not changed.
    bool GetNameClick();

    TfrmFileMenteComm *PartsWindow() const { return m_parts; }

    QLineEdit *edtSinaname = nullptr;
    QPushButton *sbtnGetName = nullptr;
    QLineEdit *edtSinacd = nullptr;
    QLabel *lbSinaKeta = nullptr;
    QLineEdit *edtRilotancd = nullptr;
    QLabel *lbRiloKeta = nullptr;
    QLineEdit *edtRilocd = nullptr;
    QLabel *lbSaveday = nullptr;
    QLabel *lbKousinday = nullptr;
    QLabel *lbTrevo = nullptr;
    QLabel *lbFileName = nullptr;
    QLineEdit *edtMate = nullptr;
    QLabel *lbFace = nullptr;
    QLineEdit *edtFace = nullptr;
    QLabel *lbNetu = nullptr;
    QLineEdit *edtNetu = nullptr;
    QLabel *lbDrawInfo = nullptr;
    QLineEdit *edtUserSinaname = nullptr;
    QLineEdit *edtUserSinacd = nullptr;
    QLineEdit *edtBuban = nullptr;
    QLineEdit *edtSuryo = nullptr;
    QLineEdit *edtKenzu = nullptr;
    QLineEdit *edtSekkei = nullptr;
    QLineEdit *edtSeizu = nullptr;
    QLineEdit *edtShamei = nullptr;
    QLineEdit *edtWeight = nullptr;
    QPlainTextEdit *memZuBikou = nullptr;
    QPushButton *sbtnReDesign = nullptr;
    QPushButton *sbtnTrevo = nullptr;
    QPushButton *sbtnPreview = nullptr;
    QPushButton *sbtnZuKousin = nullptr;
    QPushButton *lbChgPdf = nullptr;
    QAction *pmReDesign = nullptr;
    QAction *pmTrevo = nullptr;
    QAction *pmPreview = nullptr;

private:
    QWidget *buildSheet();
    void buildMenu();
    QList<QLineEdit *> titleEdits() const;
    void rowSelected();
    void clearSheet();
    void fillSheet(const QString &path, const QString &rowCaption);
    void setTitleEditable(bool on);
    void setEditedState(bool on);
    void listDoubleClicked();
    bool trevoRefused();
    void showEmbeddedDrawing();
    void selectOpenNvfFile();

    TCommDataM &m_comm;
    TfrmVeltoWork &m_work;
    TfrmFileMenteComm *m_parts = nullptr;
    QWidget *m_sheet = nullptr;
    QString m_openNvfFile;
    bool m_filling = false;
};

// The work window's re-design tab (one at most), shown on a folder and file every time.
TfrmReDesignTrevo *OpenReDesignTrevo(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder = {},
                                     const QString &file = {});

} // namespace Velto

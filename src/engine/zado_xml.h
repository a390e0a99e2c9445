#pragma once

#include "engine/flash_xml.h"
#include "engine/zez_tools.h"

#include <functional>
#include <memory>

class QObject;

namespace Velto::Engine {

// The request engine for one answered page request: runs the request function of the bound
// message and sends its answer to the page. The fields after the answer are read by the design
// window (type information, check result, drawing files).
class TZadoXML : public TFlashXML
{
public:
    using TFlashXML::TFlashXML;

    // Waits while the program's own question is pending, runs the function of the message's
    // number and, when it succeeded, sends the answer ("ZADO_SetResult"). False when there is
    // no page, no function of that number, the function failed or the answer could not be sent.
    bool SendResponse();

    // A parameter of the bound message; absent ones read as the empty string.
    QString param(QStringView name) const;

    int FCheckMode = 0; // 0 check, 1 make drawing
    int FCheckeRes = 0; // result of the last standards check
    QString FResultPDF;
    QString FSinacd;
    bool FDxf_Flg = false;
    QString FResultDXF;
    QString FType_Info; // the type's row of "TB_TYPE_INFO.ini"
    bool FisTrevo = false;
    bool FNocheck = false;
    QString FVadiParts;
    bool FisTokuchu = false;

    // Given by the design window before every request: the part it wants loaded (its code, the
    // page's input texts, FCIAS_QueryMode 1 when the code is an order code), the maker of the
    // drawing tools and the owner of the dialogs.
    QString FCode;
    QString FParts;
    QString FPanel;
    QString FPos;
    int FCIAS_QueryMode = 1;
    std::function<std::unique_ptr<IZezTools>()> FMakeZezTools;
    QObject *FOwner = nullptr;
    // Moves the mouse pointer to where the drawing request's question will appear (the window
    // knows the screen; the engine does not).
    std::function<void()> FMovePointer;
};

} // namespace Velto::Engine

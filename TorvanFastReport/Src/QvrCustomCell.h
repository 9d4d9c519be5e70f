#pragma once
// The base of every form cell: one field of an official form image, a memo view
// of the report engine with a typed value, a caption and the typed accessors
// through which the rest of the program reads and writes it.
#include "QvrCommon.h"
#include "QvrValueKind.h"
#include "frxClass.h"

#include <QRect>

class TQvrCustomCell : public TfrxCustomMemoView {
public:
    explicit TQvrCustomCell(const QString& className);

    // Run-time state, not part of the template.
    TQvrValueKind ValueKind = TQvrValueKind::Footer;
    quint8 StateIndex = 0;  // 0 none, 1 checked, 2 warning, 3 error
    bool Modified = false;
    bool Editing = false;   // the form editor's in-place editor is open on it
    bool Marked = false;    // selected in the form editor
    TQvrEditControl* EditControl = nullptr; // not owned

    // Published by every cell.
    QStringList CellValueExt;
    bool HideValue = false;
    bool ForceTransparent = false;

    // Kept by every cell; published by the classes that show them.
    int CellType = etConst;
    bool CanEdit = true;
    int TabOrder = 0;
    int CellNumber = 0;
    QString CellNumberSuffix;
    QString CellText;
    TQvrRichText CellDescription;

    void SetStateIndex(int index) { StateIndex = quint8(std::clamp(index, 0, 3)); }
    void SetCellType(TQvrCellType type) { CellType = type; }
    TQvrCellType GetCellType() const { return TQvrCellType(CellType); }
    void SetModified() { Modified = true; }
    void ClearModified() { Modified = false; }

    virtual QString GetValueText() const = 0;
    virtual QString GetDisplayText() const { return GetValueText(); }
    virtual QString GetRestrictedValueText() const { return QString(); }
    virtual bool HasRestrictedValue() const { return false; }

    virtual bool GetValueAsBoolean() const;
    virtual double GetValueAsDate() const;
    virtual double GetValueAsFloat() const;
    virtual int GetValueAsInteger() const;
    virtual QString GetValueAsString() const;
    virtual void SetValueAsBoolean(bool value);
    virtual void SetValueAsDate(double value);
    virtual void SetValueAsFloat(double value);
    virtual void SetValueAsInteger(int value);
    // A text the form could not save and read back (XmlText.h) throws
    // zen::xml::XmlTextError, with the message to show, and the value stays.
    virtual void SetValueAsString(const QString& value);
    virtual bool GetRestrictedAsBoolean() const;
    virtual double GetRestrictedAsDate() const;
    virtual double GetRestrictedAsFloat() const;
    virtual int GetRestrictedAsInteger() const;
    virtual QString GetRestrictedAsString() const;
    virtual void SetRestrictedAsBoolean(bool value);
    virtual void SetRestrictedAsDate(double value);
    virtual void SetRestrictedAsFloat(double value);
    virtual void SetRestrictedAsInteger(int value);
    virtual void SetRestrictedAsString(const QString& value);
    virtual bool GetRealAsBoolean() const;
    virtual double GetRealAsDate() const;
    virtual double GetRealAsFloat() const;
    virtual int GetRealAsInteger() const;
    virtual QString GetRealAsString() const;

    // Places EditControl over the cell; the offsets are the form editor's
    // panes left of the page (x) and its scroll position (y, not used: the
    // cell's last drawn position gives the top).
    virtual void SetEditBounds(int offsetX, int offsetY) = 0;

    // Vertical position on the page: own top plus the top of a parent band.
    double CellPageTop() const;

    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;

    // Designer description ("String Cell" ...).
    virtual QString Description() const = 0;

protected:
    [[noreturn]] void CastError(const QString& format, const QString& typeWord) const;
    // The common published properties of every cell.
    void DefineCellBaseProperties(TfrxPropertyList& props);
    // CellNumber, CellNumberSuffix, CellText, CellDescription.
    void DefineCaptionProperties(TfrxPropertyList& props);
    // CanEdit, CellType, TabOrder.
    void DefineEditProperties(TfrxPropertyList& props);

    virtual void DrawCaptionText(QPainter& canvas, const QString& text, QRectF& rect);
    virtual void DrawCaption(QPainter& canvas, const QRect& rect);
    // The state mark of StateIndex with its top-left corner at `at`.
    void DrawStateMark(QPainter& canvas, const QPoint& at);
    // Base drawing (background, frame, selection edge, editor): screen
    // colours on screen, the print mode's on paper and in PDF files.
    void DrawBase(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin);
    QRect InnerRect() const;
    // A cell placed into a report takes its position there as its TabOrder
    // unless one was assigned; one read with a template takes it once the
    // whole template is read.
    void ParentChanged() override;
    void ReportLoaded(int position) override;
    bool m_tabOrderAssigned = false;
    // The background colour of the last drawing (after the screen and print rules).
    TColor m_drawColor = clNone;
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }
};

// The state mark pictures (drawn, 16 by 16 pixels at scale 1).
QImage QvrCellStateImage(int stateIndex);

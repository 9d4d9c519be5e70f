#pragma once
// A small report engine: report templates as a tree of components (report,
// pages, bands, views), read from and written to the engine's XML template
// format, pages prepared from the bands, and prepared pages drawn with QPainter
// onto any paint device at any scale. Template scripts are kept as text and
// never run.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

class QIODevice;
class QPainter;

// ---------------------------------------------------------------- colours

// Colours as the templates write them: 0x00BBGGRR as a decimal integer, with
// the special values below; negative values are system colours.
using TColor = qint32;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
// System colours (the low byte names the colour).
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clWindowText = TColor(0xFF000008);

// An invalid QColor for clNone/clDefault.
QColor TColorToQColor(TColor color);
TColor QColorToTColor(const QColor& color);

// ---------------------------------------------------------------- numbers

// Numbers in template text use "," as the decimal separator whatever the
// user's locale; reading also accepts ".".
QString frxFloatToText(double value);
double frxTextToFloat(const QString& text, bool* ok = nullptr);

// Pixels per centimetre and per millimetre at 96 pixels per inch.
constexpr double fr1cm = 37.7953;
constexpr double fr1mm = 3.77953;

// An error of the engine (unreadable template, missing file ...).
class EfrxError : public std::runtime_error {
public:
    explicit EfrxError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }
private:
    QString m_message;
};

// ---------------------------------------------------------------- enumerations

enum TfrxHAlign { haLeft, haRight, haCenter, haBlock };
enum TfrxVAlign { vaTop, vaBottom, vaCenter };
enum TfrxShapeKind { skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2 };
const QStringList& frxHAlignNames();
const QStringList& frxVAlignNames();
const QStringList& frxShapeKindNames();

// Font style bits as written in "Font.Style".
enum { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// Frame sides as written in "Frame.Typ".
enum { ftLeft = 1, ftRight = 2, ftTop = 4, ftBottom = 8 };

struct TfrxFont {
    QString Name = QStringLiteral("Arial");
    int Height = -13; // pixels at 96 per inch, negative: character height
    int Style = 0;
    TColor Color = clBlack;
    int Charset = 1;

    // Size in points (Height converted at 96 pixels per inch).
    int Size() const;
    void SetSize(int points);
    bool operator==(const TfrxFont&) const = default;
    // A QFont whose pixel size is the font height at the given scale
    // (scale 1 is 96 pixels per inch).
    QFont ToQFont(double scale) const;
    QFont ToQFontPoints(double points, double scale) const;
};

struct TfrxFrame {
    int Typ = 0;
    TColor Color = clBlack;
    double Width = 1;
    bool operator==(const TfrxFrame&) const = default;
};

// ---------------------------------------------------------------- properties

// The one field a property's text is made from, when there is one: for as
// long as the field holds what it held, the text stays the same, so a write
// whose fields all stand as the last write left them has nothing to do. A
// text or list is known to stand unchanged by its data, which the last write
// keeps a reference to: any change to a shared text gives it new data.
struct TfrxPropertySource {
    enum class TKind : quint8 { None, Bytes, String, Strings };
    TKind Kind = TKind::None;
    quint8 Size = 0; // of a plain field, at most 8 bytes
    const void* Field = nullptr;

    static TfrxPropertySource Of(const QString& field) { return { TKind::String, 0, &field }; }
    static TfrxPropertySource Of(const QStringList& field) { return { TKind::Strings, 0, &field }; }
    template <class T>
        requires(std::is_trivially_copyable_v<T> && sizeof(T) <= 8)
    static TfrxPropertySource Of(const T& field)
    {
        return { TKind::Bytes, quint8(sizeof(T)), &field };
    }
};

class TfrxComponent;

// How a property's text is read into any component of the class that
// defined it, not only the one its list was built for: templates are read
// one object after another, and building every object's property list only
// to read its attributes took most of the time of making a form. Either a
// field at a fixed place in the component, read by a function of its type,
// or a function of the component.
struct TfrxPropertyReader {
    using EnumNames = const QStringList& (*)();
    using FieldReader = void (*)(void* field, const QString& text, EnumNames names);
    using ComponentReader = void (*)(TfrxComponent& component, const QString& text);
    FieldReader Field = nullptr;
    std::ptrdiff_t Offset = 0; // of the field, in bytes from the component
    EnumNames Names = nullptr;
    ComponentReader Component = nullptr;

    bool IsSet() const { return Field || Component; }
    void Read(TfrxComponent& component, const QString& text) const;
};

// The published properties of a component, each with its attribute name, a
// reader and writer of its template text and, for a property left out of the
// template while it has its default, that default's text.
struct TfrxProperty {
    QString Name;
    std::function<QString()> Get;
    std::function<void(const QString&)> Set;
    std::optional<QString> Default;
    // Given only where Get makes the text from that one field alone; a
    // property without one is written every time.
    TfrxPropertySource Source;
    // What Set does, for any component of the class; a property added with
    // a Set of its own has none, and its class's templates are read through
    // the property lists.
    TfrxPropertyReader Reader;
};

// A property's name. Names are mostly string literals, and Properties() is
// built anew for every component each time a template is written; a literal
// is therefore converted once and the QString shared from then on.
class TfrxPropertyName {
public:
    TfrxPropertyName(const char* literal);
    TfrxPropertyName(const QString& name) : m_name(name) {}
    const QString& Text() const { return m_name; }
    operator const QString&() const { return m_name; }

private:
    QString m_name;
};

class TfrxPropertyList {
public:
    QList<TfrxProperty> Items;
    // The component whose properties these are (TfrxComponent::Properties
    // sets it). The fields given to the Add functions are members of it,
    // and every component of its class defines the same properties.
    TfrxComponent* Owner = nullptr;

    void Add(const TfrxPropertyName& name, std::function<QString()> get, std::function<void(const QString&)> set,
             std::optional<QString> def = std::nullopt, TfrxPropertySource source = {});
    // A property whose text is read by a function of the component (a
    // setter with more to do than store a field): needs Owner.
    void AddCustom(const TfrxPropertyName& name, std::function<QString()> get, TfrxPropertyReader::ComponentReader set,
                   std::optional<QString> def = std::nullopt, TfrxPropertySource source = {});
    void AddString(const TfrxPropertyName& name, QString& field, std::optional<QString> def = std::nullopt);
    // A string list written as one text with CR LF between the lines.
    void AddStrings(const TfrxPropertyName& name, QStringList& field);
    void AddBool(const TfrxPropertyName& name, bool& field, std::optional<bool> def = std::nullopt);
    void AddInt(const TfrxPropertyName& name, int& field, std::optional<int> def = std::nullopt);
    void AddFloat(const TfrxPropertyName& name, double& field, std::optional<double> def = std::nullopt);
    void AddColor(const TfrxPropertyName& name, TColor& field, std::optional<TColor> def = std::nullopt);
    // names: the accessor of a list that lives as long as the program, so
    // that the property's functions need not each keep a copy of it.
    using EnumNames = TfrxPropertyReader::EnumNames;
    void AddEnum(const TfrxPropertyName& name, int& field, EnumNames names, std::optional<int> def = std::nullopt);
    void AddFont(const TfrxPropertyName& prefix, TfrxFont& font);
    void AddFrame(const TfrxPropertyName& prefix, TfrxFrame& frame);

    const TfrxProperty* Find(const QString& name) const;

private:
    void addField(const TfrxPropertyName& name, std::function<QString()> get, std::function<void(const QString&)> set,
                  TfrxPropertyReader::FieldReader read, void* field, EnumNames names, std::optional<QString> def,
                  TfrxPropertySource source);
};

// Text helpers shared by the property writers.
QString frxBoolToText(bool value);
bool frxTextToBool(const QString& text);
QString frxStringsToText(const QStringList& lines);
QStringList frxTextToStrings(const QString& text);

// ---------------------------------------------------------------- components

class TfrxReport;
class TfrxPage;
class TfrxBand;

// Every object of a template: report, pages, bands and views. A component owns
// its child objects. Its template attributes are kept in their order, so an
// attribute that no property reads survives a load and a save unchanged.
class TfrxComponent {
public:
    explicit TfrxComponent(const QString& className);
    virtual ~TfrxComponent();
    TfrxComponent(const TfrxComponent&) = delete;
    TfrxComponent& operator=(const TfrxComponent&) = delete;

    // The element name of the component in the template ("TfrxMemoView" ...).
    QString ClassName() const { return m_className; }

    QString Name() const { return m_name; }
    void SetName(const QString& name);
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    TfrxComponent* Parent() const { return m_parent; }
    // Moves the component to the end of the parent's objects (nullptr detaches).
    void SetParent(TfrxComponent* parent);
    const QList<TfrxComponent*>& Objects() const { return m_objects; }
    // Every descendant, depth first, in template order.
    QList<TfrxComponent*> AllObjects() const;
    void CollectAllObjects(QList<TfrxComponent*>& out) const;
    // Frees every child object.
    void ClearObjects();

    // The report the component belongs to (also for objects of prepared pages).
    TfrxReport* Report() const;
    // The page the component lies on, or nullptr.
    TfrxPage* Page() const;
    TfrxBand* ParentBand() const;

    // Published properties; descendants add theirs after calling the base.
    virtual void DefineProperties(TfrxPropertyList& props);
    TfrxPropertyList Properties();

    // Template attributes as read, updated by WriteAttributes.
    const QList<QPair<QString, QString>>& Attributes() const { return m_attributes; }
    void ReadAttributes(const QList<QPair<QString, QString>>& attributes);
    const QList<QPair<QString, QString>>& WriteAttributes();
    // Reads `attributes` as ReadAttributes does. When they are the very list
    // (not an equal one) last read, and no property's field changed since
    // that read, the list and the version of that read are put back and the
    // fields are not read again: the properties' readers store their field
    // and nothing else that a second read would change. True when put back.
    bool ReadAttributesAgain(const QList<QPair<QString, QString>>& attributes);
    // A number given anew, never the same for two components, each time the
    // attributes may have changed (a read, or a write that found a field
    // changed): attributes of one version are the same attributes.
    quint64 AttributesVersion() const { return m_attributesVersion; }

    // A new component of the same class with the same properties and
    // attributes, and copies of the children when asked.
    TfrxComponent* Clone(bool withChildren) const;
    // Takes over the properties of another component of the same class
    // through their template text.
    void AssignProperties(const TfrxComponent& source);

    virtual bool IsView() const { return false; }
    // True while the properties are being read from template text (setters
    // then take values as they are, without their side effects).
    bool IsReading() const { return m_reading; }

protected:
    // Called after the properties were read from a template or copied.
    virtual void Loaded() {}
    // Called after the component was placed under a new parent (while a
    // template is read only once it is whole: ReportLoaded).
    virtual void ParentChanged() {}
    // Called for every object once a whole template was read, with its place
    // among all the objects of the report (depth first).
    virtual void ReportLoaded(int position) {}
    void InvalidateNameIndex();

private:
    QString m_className;
    QString m_name;
    TfrxComponent* m_parent = nullptr;
    QList<TfrxComponent*> m_objects;
    QList<QPair<QString, QString>> m_attributes;
    quint64 m_attributesVersion;
    // The property list WriteAttributes uses, made at its first call, with
    // the fields as the last write found them.
    struct TWriteState;
    std::unique_ptr<TWriteState> m_write;
    // Whether a write has shared its names into the attributes since they
    // were last read.
    bool m_namesShared = false;
    bool m_reading = false;
    friend class TfrxReport;
    friend class TfrxPage;
};

// Creates template objects by element name; the program's own classes are
// registered beside the engine's. Unknown elements become plain components
// that keep their attributes and children.
using TfrxComponentFactory = std::function<TfrxComponent*()>;
void frxRegisterClass(const QString& className, TfrxComponentFactory factory);
bool frxIsClassRegistered(const QString& className);
TfrxComponent* frxCreateComponent(const QString& className);

// What a drawing is for. Each drawing call says it, so that a page can be
// shown on screen while the same page is printed or written to a PDF file.
enum class TfrxDrawPurpose {
    Screen,          // the form editor and its thumbnails
    PrintBlank,      // a printer, on blank paper
    PrintPreprinted, // a printer, onto the pre-printed official form
    Pdf,             // a PDF file, and the print preview, which shows the output as the file holds it
};

// How much of a form a printout or PDF file carries (the print quality the
// user picks; the numbers are those the print window stores).
enum class TfrxPrintMode {
    Full = 0,       // everything, with the greys
    Economical = 1, // without the greys
    ValuesOnly = 2, // the values alone, for the pre-printed official form
};

// Drawing of one view: the canvas scale (1 = 96 pixels per inch), the offset
// of the page on the canvas in canvas pixels, and what the drawing is for.
struct TfrxDrawArgs {
    double ScaleX = 1;
    double ScaleY = 1;
    double OffsetX = 0;
    double OffsetY = 0;
    TfrxDrawPurpose Purpose = TfrxDrawPurpose::Screen;
    // Read only when the drawing is not for the screen.
    TfrxPrintMode PrintMode = TfrxPrintMode::Full;

    // Drawn as on paper: for a printer or a PDF file.
    bool IsOutput() const { return Purpose != TfrxDrawPurpose::Screen; }
    // Drawn for a printer, which leaves out the views that are not printable.
    bool IsPrinter() const
    {
        return Purpose == TfrxDrawPurpose::PrintBlank || Purpose == TfrxDrawPurpose::PrintPreprinted;
    }
    // The print mode of an output: the pre-printed form takes the values only
    // whatever mode was asked for.
    TfrxPrintMode OutputMode() const
    {
        return Purpose == TfrxDrawPurpose::PrintPreprinted ? TfrxPrintMode::ValuesOnly : PrintMode;
    }
    // An output of the values alone.
    bool ValuesOnly() const { return IsOutput() && OutputMode() == TfrxPrintMode::ValuesOnly; }
};

class TfrxView : public TfrxComponent {
public:
    using TfrxComponent::TfrxComponent;
    TColor Color = clNone;
    TfrxFrame Frame;
    bool Visible = true;
    bool Printable = true;
    TfrxFont Font;
    bool ParentFont = true;

    bool IsView() const override { return true; }
    void DefineProperties(TfrxPropertyList& props) override;

    // Draws the view; (Left, Top) are relative to its band, the band's top is
    // added by the page, so `origin` is the view's position on the page.
    virtual void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin);

    // Screen geometry of the last drawing, in canvas pixels.
    int FX = 0, FY = 0, FX1 = 0, FY1 = 0, FDX = 0, FDY = 0;
    double FFrameWidth = 0;

protected:
    void BeginDraw(const TfrxDrawArgs& args, const QPointF& origin);
    void DrawBackground(QPainter& canvas);
    void DrawFrame(QPainter& canvas);
    double m_scaleX = 1, m_scaleY = 1;
};

class TfrxCustomMemoView : public TfrxView {
public:
    explicit TfrxCustomMemoView(const QString& className);
    QString Text;
    double GapX = 2;
    double GapY = 1;
    double LineSpacing = 2;
    int HAlign = haLeft;
    int VAlign = vaTop;
    bool WordBreak = false;
    bool WordWrap = true;
    bool AllowExpressions = true;

    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;

protected:
    // The common memo attributes without "Text" (cells have no memo text).
    void DefineMemoProperties(TfrxPropertyList& props);
    void DrawText(QPainter& canvas);
};

class TfrxMemoView : public TfrxCustomMemoView {
public:
    TfrxMemoView() : TfrxCustomMemoView(QStringLiteral("TfrxMemoView")) {}
};

class TfrxShapeView : public TfrxView {
public:
    TfrxShapeView() : TfrxView(QStringLiteral("TfrxShapeView")) {}
    int Shape = skRectangle;
    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
};

// A picture; its image is read from the "Picture.PropData" attribute (hex
// bytes of a PNG, JPEG or BMP, possibly behind a class-name prefix).
class TfrxPictureView : public TfrxView {
public:
    TfrxPictureView() : TfrxView(QStringLiteral("TfrxPictureView")) {}
    bool Stretched = true;
    bool KeepAspectRatio = true;
    QString PictureData;
    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
};

// Formatted text kept as hex bytes in "RichEdit.PropData": RTF data, drawn
// as their plain text, or an HTML text the program put in (SetHtml), laid out
// with its formatting and drawn with the view's font as the default.
class TfrxRichView : public TfrxView {
public:
    TfrxRichView() : TfrxView(QStringLiteral("TfrxRichView")) {}
    QString RichData;
    double GapX = 2;
    double GapY = 1;
    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
    QString PlainText() const;
    // Takes an HTML text (as a rich-text editor gives it) in place of the
    // view's data; it survives a save of the template.
    void SetHtml(const QString& html);
    // True when the data are an HTML text rather than RTF.
    bool HoldsHtml() const;
};

// Bands: TfrxPageHeader, TfrxChild, TfrxPageFooter, TfrxReportTitle,
// TfrxMasterData and the other band classes of the engine.
class TfrxBand : public TfrxComponent {
public:
    explicit TfrxBand(const QString& className) : TfrxComponent(className) {}
    // Name of the band printed right below this one.
    QString Child;
    // Title of the section the band opens, shown in the outline.
    QString OutlineText;
    bool Visible = true;
    void DefineProperties(TfrxPropertyList& props) override;
    bool IsPageHeader() const { return ClassName() == QLatin1String("TfrxPageHeader"); }
    bool IsPageFooter() const { return ClassName() == QLatin1String("TfrxPageFooter"); }
    bool IsChild() const { return ClassName() == QLatin1String("TfrxChild"); }
};

class TfrxPage : public TfrxComponent {
public:
    using TfrxComponent::TfrxComponent;
    ~TfrxPage() override;
    // The report owning a prepared page (a prepared page has no parent).
    TfrxReport* OwnerReport = nullptr;
};

class TfrxDataPage : public TfrxPage {
public:
    TfrxDataPage() : TfrxPage(QStringLiteral("TfrxDataPage")) {}
};

class TfrxReportPage : public TfrxPage {
public:
    TfrxReportPage() : TfrxPage(QStringLiteral("TfrxReportPage")) {}
    double PaperWidth = 210;
    double PaperHeight = 297;
    int PaperSize = 9;
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    bool Visible = true;
    bool TitleBeforeHeader = true;
    void DefineProperties(TfrxPropertyList& props) override;
    // Paper size in pixels at 96 per inch.
    QSizeF PaperSizePixels() const { return QSizeF(PaperWidth * fr1mm, PaperHeight * fr1mm); }
};

// One entry of the outline of the prepared pages.
struct TfrxOutlineItem {
    QString Text;
    int PageIndex = 0; // 0-based
    double Top = 0;    // pixels below the page's top margin
    QList<TfrxOutlineItem> Children;
};

// What a report tells the view that shows its prepared pages.
class TfrxCustomPreview {
public:
    virtual ~TfrxCustomPreview() = default;
    virtual void Init() {}
    virtual void Lock() {}
    virtual void Unlock() {}
    virtual void RefreshReport() {}
    virtual void ProgressStart() {}
    virtual void Progress(int /*pageNo*/) {}
    virtual void ProgressStop() {}
    // The report is being destroyed or detached.
    virtual void ReportDestroyed() {}
};

// The prepared pages of a report: copies of the template pages with their bands
// placed top to bottom and copies of their objects.
class TfrxPreviewPages {
public:
    explicit TfrxPreviewPages(TfrxReport* report) : m_report(report) {}
    ~TfrxPreviewPages();
    TfrxPreviewPages(const TfrxPreviewPages&) = delete;
    TfrxPreviewPages& operator=(const TfrxPreviewPages&) = delete;

    int Count() const { return int(m_pages.size()); }
    TfrxReportPage* Page(int index) const;
    // Paper size of a page in pixels at zoom 1 (96 per inch).
    QSizeF PageSize(int index) const;
    void Clear();
    void AddPage(TfrxReportPage* page); // takes ownership
    // Appends copies of another report's prepared pages with their outline,
    // so that several reports print as one.
    void AppendCopies(const TfrxPreviewPages& other);

    // Draws page `index` at the scale of `args` with its top-left corner at
    // their offset (canvas pixels): white paper, then every visible view, each
    // told what the drawing is for. A printer gets only the printable views.
    void DrawPage(int index, QPainter& canvas, const TfrxDrawArgs& args) const;
    // The topmost visible view at a point given in page pixels at zoom 1
    // (including the margins), or nullptr.
    TfrxView* ObjectAt(int index, const QPointF& pagePoint) const;
    // Position of a view on its page in pixels at zoom 1, margins included.
    static QPointF ViewOrigin(const TfrxView* view);

    QList<TfrxOutlineItem>& Outline() { return m_outline; }
    const QList<TfrxOutlineItem>& Outline() const { return m_outline; }

    // Prepared pages on disk (plain engine XML of the pages).
    void SaveToFile(const QString& path) const;
    void LoadFromFile(const QString& path);

private:
    TfrxReport* m_report;
    QList<TfrxReportPage*> m_pages;
    QList<TfrxOutlineItem> m_outline;
};

struct TfrxReportOptions {
    QString Name;
    QString Author;
    QStringList Description;
    QString VersionMajor, VersionMinor, VersionRelease, VersionBuild;
};

struct TfrxPreviewOptions {
    double Zoom = 1;
    int ZoomMode = 0; // 0 default, 1 whole page, 2 page width, 3 many pages
    bool OutlineExpand = true;
    bool OutlineVisible = false;
    int OutlineWidth = 120;
    bool ThumbnailVisible = false;
    bool AllowLoad = true, AllowSave = true, AllowFind = true;
};

class TfrxReport : public TfrxComponent {
public:
    TfrxReport();
    ~TfrxReport() override;

    TfrxReportOptions ReportOptions;
    TfrxPreviewOptions PreviewOptions;
    QString ScriptLanguage;
    QStringList ScriptText; // kept, never run
    void DefineProperties(TfrxPropertyList& props) override;

    // Reads a template in place of the current one; on unreadable text throws
    // EfrxError and keeps the current one. Preview options that the template
    // does not set keep their values.
    void LoadFromBytes(const QByteArray& xml);
    // LoadFromBytes for a template the program reads again and again (a
    // form's, once for every form made from it): the objects its text holds
    // are parsed once, kept by the text for the rest of the run (the last
    // few such texts), and each load builds the report from them.
    void LoadTemplate(const QByteArray& xml);
    void LoadFromStream(QIODevice& device);
    void LoadFromFile(const QString& path); // also Qt resource paths (":/...")
    QByteArray SaveToBytes();
    void SaveToStream(QIODevice& device);
    void SaveToFile(const QString& path);
    void Clear();

    // The first object (depth first) whose name equals `name`, letters a to z
    // compared without regard to case; nullptr when there is none. Kept in an
    // index by name, rebuilt after the objects changed.
    TfrxComponent* FindObject(const QString& name) const;
    QList<TfrxReportPage*> ReportPages() const;

    // Prepares the pages: every visible report page of the template gives one
    // prepared page with its bands laid out top to bottom (title, page header
    // and their child chains, the other bands, the page footer at the bottom).
    bool PrepareReport(bool clearLastReport = true);
    TfrxPreviewPages& PreviewPages() { return *m_previewPages; }
    const TfrxPreviewPages& PreviewPages() const { return *m_previewPages; }

    // The view fed by PrepareReport; setting it tells the previous view it was
    // detached and calls the new view's Init.
    TfrxCustomPreview* Preview() const { return m_preview; }
    void SetPreview(TfrxCustomPreview* preview);
    std::function<void(TfrxView*)> OnClickObject;
    // Pages are prepared in one pass, so every pass is the final one.
    bool IsFinalPass() const { return true; }
    // Asks a running PrepareReport to stop after the current page.
    void StopPreparing() { m_terminated = true; }

    void InvalidateNameIndex()
    {
        m_indexValid = false;
        ++m_objectsGeneration;
    }
    // Changes whenever an object is added, removed, moved or renamed, so that
    // indexes kept outside the engine know when to rebuild.
    quint64 ObjectsGeneration() const { return m_objectsGeneration; }
    // True while LoadFromBytes reads a template.
    bool IsLoading() const { return m_loading; }

    // Hash and equality of names with letters a to z folded to lower case, so
    // that a name is looked up as typed, without a lower-cased copy.
    struct AsciiCaseHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept;
    };
    struct AsciiCaseEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept;
    };

private:
    void loadObjects(const struct TfrxTemplateObjects& objects);
    bool m_loading = false;
    // Keys are kept lower-cased.
    mutable std::unordered_map<QString, TfrxComponent*, AsciiCaseHash, AsciiCaseEqual> m_index;
    mutable bool m_indexValid = false;
    quint64 m_objectsGeneration = 0;
    // Size of the last saved text, to size the next one's buffer.
    qsizetype m_savedSize = 0;
    std::unique_ptr<TfrxPreviewPages> m_previewPages;
    TfrxCustomPreview* m_preview = nullptr;
    bool m_terminated = false;
};

// Letters a to z folded to lower case; other characters unchanged.
QString frxAsciiLower(const QString& text);

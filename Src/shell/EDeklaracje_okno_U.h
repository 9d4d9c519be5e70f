#pragma once
// The list of created e-declarations, where single returns are filed: create
// (or create again) the e-declaration of the form shown in the open set,
// send it, fetch its receipt; delete rows, print their forms and see their
// attachments.
#include "wzForma_U.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TEDeklaracjeGrid;
class TfrmKreator;
class TProgramServices;

// After the receipt of a row was fetched: the declaration usage notice with
// the row's values and, for a PIT-WZ, the e-mail address of the filed
// document (between "<P_41>" and "</P_41>") for the maker's information
// service.
void NotifyReceiptFetched(TProgramServices& services, qint64 rowId);
// After a row was sent from the signing window: the declaration usage
// notice with the row's values, from "pc_send".
void NotifyDeclarationFiled(TProgramServices& services, qint64 rowId);

class TfrmEDeklaracje_okno : public TwzForma {
    Q_OBJECT
public:
    // Runs the declaration checker in its e-declaration mode over the shown
    // form; true when nothing stops the creation (otherwise it has said why).
    using TCheckForEDeclaration = std::function<bool()>;

    TfrmEDeklaracje_okno(TProgramServices& services, TfrmKreator* wizard, TCheckForEDeclaration check,
                         QWidget* parent = nullptr);

    // Checks and creates the e-declaration of the shown form (its main form
    // when an annex is shown); with keepExisting an existing row of the same
    // form and taxpayer is kept and selected. A form the program makes no
    // e-declaration of is refused with its message before any check, and a
    // failure of the builder or the store is shown. False when nothing was
    // created.
    bool CreateEDeklaracjaForCurrent(bool keepExisting);
    // Selects the row of the report's form and the set's taxpayer; false when
    // there is none.
    bool FindExistingRow(const QString& formName, const QString& peselNip);
    // Reads the rows again (keeping the selection) and refreshes the buttons.
    void ReloadRows();
    void UpdateRowState();
    // The id of the current row, -1 when none.
    qint64 CurrentRowId() const;

    void btnUtworzPonownieClick();
    void bWyslijClick();
    void bPobierzUPOClick();
    // The receipt of a number the user types, from the production gateway;
    // no row changes.
    void bWpiszRefClick();
    void btnUsunEDeklaracjeClick();
    // Shows the print window holding the current row's stored forms.
    void btnPodgladClick();
    void gridEDeklaracjeTitleClick(int column);

    QLabel* lAbyUtworzyc;
    TTorvanButton* btnUtworzPonownie;
    TEDeklaracjeGrid* gridEDeklaracje;
    QLabel* scesFlatExLabel;
    QLineEdit* dbedRef;
    QLabel* lblKodBledu;
    QLabel* bWpiszRef;
    QCheckBox* cbSerwerTestowy;
    TTorvanButton* bWyslij;
    TTorvanButton* bPobierzUPO;
    TTorvanButton* btnUsunEDeklaracje;
    TTorvanButton* btnPodglad;
    QListWidget* lbZalaczniki;
    TTorvanButton* btnPorady;
    TTorvanButton* btnZamknij;

private:
    QString column(const char* name) const;
    // The signed document of the current row, read when it is needed: the
    // list holds only the columns it shows and tests.
    QString signedDocument() const;
    bool askCaution();
    TProgramServices& m_services;
    TfrmKreator* m_wizard;
    TCheckForEDeclaration m_check;
};

#pragma once
// The base of the program's record editors: a content panel for the fields
// of one record, a confirm and a cancel button, and the questions asked
// before confirming or cancelling changed fields. An editor never touches
// the database: its caller fills the fields, shows it modally and stores the
// fields when it reports Confirmed.
//
// Whether the fields changed is told by a snapshot of every input control
// in the content panel (plain, masked and combo edits, memos, check boxes,
// radio buttons, spin edits, date pickers, drop-down lists and the
// program's combos), each value written with its length so that two
// snapshots are equal only when every control holds the same value.
//
// The text fields are guarded (TextEntryGuard_U.h): what cannot be kept in a
// document is taken out of a paste, and a field still holding such a text
// keeps the editor open at confirming, with a message naming the field.
#include "wzForma_U.h"

class TMessageBox;

class TwzEdytor : public TwzForma {
    Q_OBJECT
public:
    TwzEdytor(TModalWindows* modal, TMessageBox& messages, const QString& title, QWidget* parent = nullptr);

    QFrame* pnlZawartosc = nullptr;
    QFrame* pnlPrzyciski = nullptr;
    TTorvanButton* btnZatwierdz = nullptr;
    TTorvanButton* btnAnuluj = nullptr;

    // True only after an accepted confirm: the caller's sole test.
    bool Confirmed = false;
    // Set by the caller before showing for an add or a copy: changed fields
    // are then confirmed without a question.
    bool IsNewRecord = false;
    QString SnapshotAtShow;
    QString SnapshotNow;
    // The modal result the confirm button gives when pressed: OK as
    // designed (a "Nie" to the save question then closes the editor
    // unconfirmed); editors that must stay open after "Nie" set mrNone.
    TModalResult ConfirmButtonResult = mrOk;

    // Whether the confirm action is enabled. Base: never.
    virtual bool CanConfirm() const { return false; }
    // Checks the entered data, says what is wrong and focuses the field;
    // false keeps the editor open.
    virtual bool Validate() = 0;

    // The confirm action as a press of a button with that modal result
    // (mrNone: run from the keyboard, as Enter in editors that handle it).
    void actZatwierdzExecute(TModalResult pressed = mrNone);
    void actAnulujExecute();
    // The confirm button follows CanConfirm.
    void actZatwierdzUpdate();

    QString TakeSnapshot() const;

protected:
    // Takes the snapshot; editors that adjust their fields at showing call
    // this first, so that their adjustments count as changes.
    void FormShow() override;
    void CloseRequested() override { actAnulujExecute(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

    // For Validate: says what is wrong, focuses the field and returns false.
    bool Refuse(QWidget* field, const QString& message);
    // For Validate: asks about a doubtful value. "Poprawię" focuses the
    // field and returns false; "Zapisz jak jest" returns true.
    bool Question(QWidget* field, const QString& question);

    TMessageBox& m_messages;

private:
    void WatchControls();
    bool m_watching = false;
};

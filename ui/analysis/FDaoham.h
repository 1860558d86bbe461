#pragma once
// The derivatives window: the first, second and n-th derivative of a formula.
//
// "Tim dao ham ham so y=f(x) va x=f(y)": the kind list `Loaiham`, the
// editable combo `Combo1` with the formulas of the document's functions of
// that kind (the selected one's by default), the keypad button `Nhapct`, the
// order box `Text4` (1 to 255, digits only; message 13 otherwise). `Daoham`
// computes the three derivatives `kq(0)` … `kq(2)` on a worker (a search that
// grows past the size bound ends with a line that says so, and the stop
// button ends it at once); each checked `Hien(i)` is drawn as a temporary
// curve, and `Dungham` adds the checked ones as functions.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Derivatives.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kurvex {

class FDaoham : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FDaoham(F_Dothi& window);

    QComboBox* KindList() const { return m_loaiham; }
    QComboBox* FormulaCombo() const { return m_combo1; }
    QLineEdit* OrderBox() const { return m_text4; }
    QLineEdit* ResultBox(int i) const { return m_kq[i]; }
    QCheckBox* ShowBox(int i) const { return m_hien[i]; }
    QLabel* MessageLabel() const { return m_message; }
    QPushButton* ComputeButton() const { return m_daoham; }
    QPushButton* PlaceButton() const { return m_dungham; }
    QPushButton* KeypadButton() const { return m_nhapct; }
    const DerivativesResult& Result() const { return m_result; }

public slots:
    /// `Daoham`: checks the formula and the order, then computes.
    void ComputeDerivatives();
    /// `Dungham`: adds the checked derivatives as functions.
    void PlaceChecked();
    /// Chooses the kind (0 "y=f(x)", 1 "x=f(y)"): the formulas of that kind.
    void ChooseKind(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CurveKind Kind() const;
    void SetCaptions();
    void DrawChecked();
    bool OrderValid(int& order) const;
    /// The formula, its kind or the order changed: the derivatives shown
    /// belong to another question and go (from box `from` on), with their curves.
    void ForgetResults(int from);

    DerivativesResult m_result;
    QComboBox* m_loaiham = nullptr;
    QComboBox* m_combo1 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QLineEdit* m_kq[3] = {};
    QCheckBox* m_hien[3] = {};
    QLabel* m_message = nullptr;
    QPushButton* m_daoham = nullptr;
    QPushButton* m_dungham = nullptr;
    QPushButton* m_nhapct = nullptr;
    int m_kindIndex = 0;
    bool m_warningOrder = false;  ///< message 13 is showing
};

} // namespace kurvex

// The stretching effect's dialog: the function shrunk or stretched step by step.

#include "ui/present/FHUCodanhs.h"

#include "ui/present/Effects.h"
#include "ui/present/FHUTieptuyencd.h"
#include "ui/window/F_Dothi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kurvex {

FHUCodanhs::FHUCodanhs(F_Dothi& window, Presenter& presenter, int function)
    : EffectDialog(window, presenter, function, QStringLiteral("Hieu ung: Co (dan) ham so..."),
                   QStringLiteral("FHUCodanhs"))
{
    // typed is true, so the four VNI entries are converted for display; their order must follow
    // StretchType, because MakeEffect maps them by index.
    m_type = NewChoiceBox(this, QStringLiteral("Kieu"), {"Co ngang", "Co do5c", "Da4n ngang", "Da4n do5c"}, true);
    m_step = NewStepBox(this, QStringLiteral("0.1"));
    // The count starts at 20, the same as the default count in FormulaFramesEffect::Options.
    m_count = new QLineEdit(QStringLiteral("20"), this);
    m_count->setObjectName(QStringLiteral("Solan"));
    m_reverse = new QCheckBox(QStringLiteral("Tự động đổi chiều co (dãn)"), this);
    m_reverse->setObjectName(QStringLiteral("Doichieu"));
    m_reverse->setChecked(true);
    m_keepTrace = NewTraceBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kiểu hiệu ứng"), m_type);
    form->addRow(QStringLiteral("Tốc độ biến đổi"), NewSpeedBox());
    form->addRow(QStringLiteral("Bước nhảy co (dãn)"), m_step);
    form->addRow(QStringLiteral("Số lần co (dãn)"), m_count);
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_reverse);
    settings->addWidget(m_keepTrace);
    Finish(settings);
}

std::unique_ptr<Effect> FHUCodanhs::MakeEffect()
{
    double h = 0.0;
    long long n = 0;
    // The || stops at the first refusal, so only one message is shown: a bad step is reported and
    // the count is never read.
    if (!ReadStep(m_step, h) || !ReadCount(m_count->text(), n))
        return nullptr;
    FormulaFramesEffect::Options options;
    options.count = n;
    options.reverse = m_reverse->isChecked();
    options.keepTrace = m_keepTrace->isChecked();
    const FunctionRecord& f = m_window.Doc().functions[m_function];
    const std::string formula = f.formula.toStdString();
    // Tells StretchFormula whether the function is of the x-of-y kind.
    const bool xOfY = f.kind == KindXofY;
    // List index 0 to 3 becomes StretchType 1 to 4; the third entry, index 2, is type 3.
    const auto type = static_cast<StretchType>(m_type->currentIndex() + 1);
    const ParameterList parameters = DocumentParameters(m_window.Doc());
    // The factor for pass i comes from StretchFactor(i, h, n); a stretch never has a second
    // formula.
    auto frame = [=](long long pass) {
        return std::make_pair(StretchFormula(formula, xOfY, type, StretchFactor(pass, h, n), parameters),
                              std::string());
    };
    return std::make_unique<FormulaFramesEffect>(Target(), options, frame);
}

} // namespace kurvex

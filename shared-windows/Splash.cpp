/*
 * Builds the frameless, always-on-top start-up window: four bold Arial captions inside a boxed
 * frame, at a fixed size taken from design units and centred on screen. The constructor lays out
 * the labels from top to bottom, with the product name at the top, the company text in the
 * stretching middle, and platform and version at the bottom right. Only then does it call load,
 * which needs the labels to exist. load migrates the settings before it reads the company name, so
 * a name kept only in the older store still shows.
 */
#include "shared-windows/Splash.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ProductInfo.h"
#include "core/RegFunctions.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

namespace {

// Every caption uses the same bold Arial design face; only the point size and alignment differ.
QLabel* splashLabel(QWidget* parent, const char* name, double points, Qt::Alignment alignment) {
    auto* label = ui::named<QLabel>(parent, name);
    label->setFont(ui::designFont(ui::DesignFace::Arial, points, true));
    label->setAlignment(alignment);
    return label;
}

}  // namespace

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Splash");
    setFixedSize(ui::designSize(7170, 4035));

    auto* frame = ui::named<QFrame>(this, "Frame1");
    frame->setFrameShape(QFrame::Box);
    m_lblProductName = splashLabel(frame, "lblProductName", 32.25, Qt::AlignHCenter | Qt::AlignTop);
    m_lblCompanyProduct = splashLabel(frame, "lblCompanyProduct", 18, Qt::AlignCenter);
    // Word wrap breaks a long company name over lines, so the fixed window width does not cut it
    // off.
    m_lblCompanyProduct->setWordWrap(true);
    m_lblPlatform = splashLabel(frame, "lblPlatform", 15.75, Qt::AlignRight | Qt::AlignVCenter);
    m_lblVersion = splashLabel(frame, "lblVersion", 12, Qt::AlignRight | Qt::AlignVCenter);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(m_lblProductName);
    inner->addStretch();
    inner->addWidget(m_lblCompanyProduct);
    inner->addStretch();
    inner->addWidget(m_lblPlatform);
    inner->addWidget(m_lblVersion);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);

    // Centred after the size is fixed, so the centring works from the final size.
    ui::centre(this);

    load();
}

void Splash::load() {
    migrateSettings();
    m_lblCompanyProduct->setText(getRegSetting(kCompanySetting, "Company Name"));
    m_lblPlatform->setText("Windows 95, 98, NT");
    m_lblVersion->setText(
        QString("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    m_lblProductName->setText(kProductName);
}

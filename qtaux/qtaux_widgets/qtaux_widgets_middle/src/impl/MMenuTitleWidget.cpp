/*
 * Builds a menu title as one label in a horizontal layout that centres it both ways; text that
 * does not fit is elided.
 */
#include "impl/MMenuTitleWidget.h"

#include <QHBoxLayout>

#include "MLabel.h"

namespace mmenu_impl {

MMenuTitleWidget::MMenuTitleWidget(const QString &text, QWidget *parent)
    : QWidget(parent), m_label(new MLabel(text, this)) {
  auto *layout = new QHBoxLayout(this);
  m_label->setElideEnabled(true);
  m_label->setContrastLevel(1);
  layout->addWidget(m_label, 0, Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace mmenu_impl

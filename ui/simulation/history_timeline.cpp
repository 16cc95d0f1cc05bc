/*
 * Lets the user move through the generations a run has kept and run on to a later one. The
 * document holds all of the state but the target: the bar, the buttons and the "Go to" box ask it
 * to show a record or to run, and Refresh copies its answer back into the controls with the bar's
 * signal blocked. A target generation lives here, is set once a run has started, and is checked
 * after each generation played. When the run stops for another reason, the target is dropped.
 */
#include "ui/simulation/history_timeline.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <limits>

#include "ui/history_limit.h"
#include "ui/main/message_box.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"
#include "ui/world_document.h"

namespace zorlan::ui {

namespace {

// Used by the bar's page keys; a click on the groove jumps straight to a value instead.
constexpr int kPageGenerations = 10;
// In MB, so 65536 MB or 64 GB.
constexpr int kMostMegabytes = 1 << 16;
constexpr int kMostPlayed = 1000000;
constexpr int kDefaultPlayed = 10;

// A click on the groove sets the bar to the value under the pointer, not a page further.
class ClickToValueStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// A megabyte is 2^20 bytes here, as in AskLimit: 1572864 bytes read "1.5 MB".
QString Megabytes(size_t bytes) { return QString::number(static_cast<double>(bytes) / (1 << 20), 'f', 1) + " MB"; }

QString Generations(int64_t count) { return QString("%1 generation%2").arg(count).arg(count == 1 ? "" : "s"); }

// A negative record number means that there is no record to show, so it has to be ruled out before
// the history is asked for a generation number.
QString CaptionOf(const WorldDocument& d) {
  const int shown = d.ShownRecord();
  if (shown < 0) return "No generation kept";
  const int32_t generation = RecordedGenerationNumber(d.History(), shown);
  return d.ShowsPast() ? QString("Back at generation %1").arg(generation) : QString("Now: generation %1").arg(generation);
}

// The limit, and how many generations of the world open it has room for.
QString LimitOf(const WorldDocument& d) {
  const size_t bytes = d.History().limitBytes;
  if (bytes == 0) return "no history is kept";
  const int64_t room = GenerationsWithin(bytes, d.Store());
  return QString("at most %1, room for %2 of this world or more").arg(Megabytes(bytes), Generations(room));
}

QString TipOf(const WorldDocument& d) {
  const RunHistory& h = d.History();
  const int kept = RecordedCount(h);
  const QString limit = LimitOf(d);
  if (kept == 0) return QString("History of the run: no generation kept (%1).").arg(limit);
  return QString("History of the run: %1 kept (%2 to %3), %4 of memory (%5).")
      .arg(Generations(kept))
      .arg(RecordedGenerationNumber(h, 0))
      .arg(RecordedGenerationNumber(h, kept - 1))
      .arg(Megabytes(HistoryBytes(h)), limit);
}

}  // namespace

// The signals are connected before the closing Refresh, which gives the controls their first real
// values and enabled states.
HistoryTimeline::HistoryTimeline(WorldDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
  setObjectName("fraHistoria");
  back_ = Named<QPushButton>("cmdAtras", "<", this);
  back_->setToolTip("One generation back");
  bar_ = Named<QSlider>("hsbHistoria", Qt::Horizontal, this);
  bar_->setSingleStep(1);
  bar_->setPageStep(kPageGenerations);
  forward_ = Named<QPushButton>("cmdAdelante", ">", this);
  forward_->setToolTip("One generation forward");
  caption_ = Named<QLabel>("lblHistoria", QString(), this);
  // A caption of a fixed size does not lay the window out anew each time its text changes, as it
  // does every generation of a run.
  caption_->setText("Back at generation 2147483647  ");
  // Measured with the longer of the two captions and the largest 32-bit generation number. The
  // sample text is gone once Refresh has run.
  caption_->setFixedSize(caption_->sizeHint());
  // QWidget::setStyle does not take ownership of a style, so the bar is made its parent and
  // deletes it.
  auto* clicks = new ClickToValueStyle;
  clicks->setParent(bar_);
  bar_->setStyle(clicks);
  auto* goToCaption = Named<QLabel>("lblIrA", "Go to", this);
  goTo_ = Named<QLineEdit>("txtIrA", this);
  goTo_->setToolTip("The generation to show; a later one than the present is run to");
  goTo_->setFixedWidth(goTo_->fontMetrics().horizontalAdvance("2147483647 "));
  connect(goTo_, &QLineEdit::returnPressed, this, &HistoryTimeline::GoToTyped);
  playCount_ = Named<QSpinBox>("spnJugar", this);
  playCount_->setRange(1, kMostPlayed);
  playCount_->setValue(kDefaultPlayed);
  playCount_->setToolTip("Generations \"Play\" plays");
  play_ = Named<QPushButton>("cmdJugar", "Play", this);
  play_->setToolTip("Plays this many generations from the generation shown");
  // The target is an absolute generation: with 40 shown and 10 in the box, the run goes on to 50.
  connect(play_, &QPushButton::clicked, this,
          [this] { RunTo(document_.Store().run.generationCounter + playCount_->value()); });
  connect(&document_, &WorldDocument::generationPlayed, this, &HistoryTimeline::StopAtTarget);
  // A run paused by hand gives up its target; otherwise the next ordinary run would halt there.
  connect(&document_, &WorldDocument::runStateChanged, this, [this] {
    if (!document_.Store().run.running) runTo_.reset();
  });
  // The filter passes the arrow, Home and End keys pressed on these buttons to the bar.
  for (QPushButton* b : {back_, forward_}) {
    b->setFixedWidth(Twips(400));
    b->installEventFilter(this);
  }
  // Neither button checks the record number it asks for: Refresh disables a button when there is
  // no record on its side.
  connect(back_, &QPushButton::clicked, this, [this] { document_.ShowRecord(document_.ShownRecord() - 1); });
  connect(forward_, &QPushButton::clicked, this, [this] { document_.ShowRecord(document_.ShownRecord() + 1); });
  connect(bar_, &QSlider::valueChanged, this, [this](int record) { document_.ShowRecord(record); });

  limit_ = new QAction("History limit…", this);
  limit_->setObjectName("mnuLimiteHistoria");
  connect(limit_, &QAction::triggered, this, &HistoryTimeline::AskLimit);
  addAction(limit_);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(back_);
  row->addWidget(bar_, 1);
  row->addWidget(forward_);
  row->addWidget(caption_);
  row->addWidget(goToCaption);
  row->addWidget(goTo_);
  row->addWidget(playCount_);
  row->addWidget(play_);
  Refresh();
}

// Has to run after each change of the history or of the record shown. With 5 records and record 4
// shown, the bar spans 0 to 4, "back" is enabled and "forward" is not. With none kept, the bar
// rests at 0 and all three are disabled.
void HistoryTimeline::Refresh() {
  const int kept = RecordedCount(document_.History());
  const int shown = document_.ShownRecord();
  {
    // Changing the range or the value can emit valueChanged, which would call ShowRecord while the
    // display is merely catching up with the document.
    const QSignalBlocker quiet(bar_);
    bar_->setRange(0, std::max(kept - 1, 0));
    bar_->setValue(std::max(shown, 0));
  }
  bar_->setEnabled(kept > 1);
  back_->setEnabled(shown > 0);
  forward_->setEnabled(shown >= 0 && shown < kept - 1);
  caption_->setText(CaptionOf(document_));
  const QString tip = TipOf(document_);
  for (QWidget* w : {static_cast<QWidget*>(bar_), static_cast<QWidget*>(caption_), static_cast<QWidget*>(this)})
    w->setToolTip(tip);
}

// Asked again, with what was typed, until a whole number in range is typed or the prompt is
// cancelled.
void HistoryTimeline::AskLimit() {
  // Rounded down to whole megabytes and capped at the largest number the prompt accepts.
  QString typed = QString::number(std::min<size_t>(document_.History().limitBytes >> 20, kMostMegabytes));
  for (;;) {
    bool ok = false;
    typed = QInputDialog::getText(this, "History limit",
                                  "The limit now: " + LimitOf(document_) +
                                      ".\nMemory the history of a run may take, in MB (0 keeps no history):",
                                  QLineEdit::Normal, typed, &ok);
    if (!ok || !isVisible()) return;  // cancelled, or the window closed meanwhile
    bool number = false;
    const qlonglong megabytes = typed.trimmed().toLongLong(&number);
    if (number && megabytes >= 0 && megabytes <= kMostMegabytes) {
      // The range check comes first, so the shift works on 65536 at most; 64 MB become 67108864
      // bytes.
      const size_t bytes = static_cast<size_t>(megabytes) << 20;
      SaveHistoryLimit(bytes);
      document_.SetHistoryLimit(bytes);
      return;
    }
    ShowMessage(this, "Aviso",
                QString("The history limit is a whole number of MB from 0 to %1: \"%2\" is not.")
                    .arg(kMostMegabytes)
                    .arg(typed));
  }
}

// With generations 10 to 50 kept, 30 is shown from the history, 60 is run to, and 5 or a word is
// refused with a message. With none kept, the store's counter stands for both ends, so only a
// later generation is accepted.
void HistoryTimeline::GoToTyped() {
  const RunHistory& h = document_.History();
  const int kept = RecordedCount(h);
  bool number = false;
  const qlonglong generation = goTo_->text().trimmed().toLongLong(&number);
  const int32_t first = kept > 0 ? RecordedGenerationNumber(h, 0) : document_.Store().run.generationCounter;
  const int32_t last = kept > 0 ? RecordedGenerationNumber(h, kept - 1) : first;
  if (number && generation >= first && generation <= last && kept > 0) {
    document_.ShowGeneration(static_cast<int32_t>(generation));
  } else if (number && generation > last && generation <= std::numeric_limits<int32_t>::max()) {
    if (kept > 0) document_.ShowRecord(kept - 1);  // the run goes on from the present
    RunTo(static_cast<int32_t>(generation));
  } else {
    const QString held = kept > 0 ? QString("the history keeps generations %1 to %2").arg(first).arg(last)
                                  : QString("the history keeps no generation");
    ShowMessage(this, "Aviso", QString("\"%1\" is no generation to go to: %2, and a later one is run to.")
                                   .arg(goTo_->text(), held));
  }
}

// A run in progress is stopped first, since ToggleRun would pause it instead of starting one. The
// target is set last: a stop clears it through runStateChanged, and a run that did not start must
// not leave one behind.
void HistoryTimeline::RunTo(int32_t generation) {
  if (document_.Store().run.running) document_.StopRun();
  document_.ToggleRun(RunMode::OnTimer);
  if (document_.Store().run.running) runTo_ = generation;
}

// The counter is not compared while the document is replaying. The target is cleared before
// StopRun, so nothing that the stop sets off still finds it.
void HistoryTimeline::StopAtTarget() {
  if (runTo_ && !document_.Replaying() && document_.Store().run.generationCounter >= *runTo_) {
    runTo_.reset();
    document_.StopRun();
  }
}

// The keys of the bar work on the buttons too.
bool HistoryTimeline::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End) {
      // Returning true keeps the key from the button, which would otherwise use an arrow key to
      // move the focus.
      QCoreApplication::sendEvent(bar_, event);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorlan::ui

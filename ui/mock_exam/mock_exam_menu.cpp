#include "ui/mock_exam/mock_exam_menu.h"

#include <QAction>
#include <QMenu>

#include "ui/mock_exam/mock_exam_controller.h"

void AddMockExamItems(QMenu& menu, TMockExamController& controller) {
    QAction* start = menu.addAction(QStringLiteral("&Proefexamen…"));
    start->setObjectName(QStringLiteral("MockExamStart"));
    QAction* stop = menu.addAction(QStringLiteral("Proefexamen &stoppen"));
    stop->setObjectName(QStringLiteral("MockExamStop"));
    stop->setEnabled(false);
    QObject::connect(start, &QAction::triggered, &controller, &TMockExamController::Start);
    QObject::connect(stop, &QAction::triggered, &controller, &TMockExamController::Stop);
    QObject::connect(&menu, &QMenu::aboutToShow, &controller, [start, stop, &controller] {
        start->setEnabled(!controller.Running());
        stop->setEnabled(controller.Running());
    });
}

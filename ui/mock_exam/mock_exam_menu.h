#pragma once

class QMenu;
class TMockExamController;

// "Proefexamen…" and "Proefexamen stoppen" in the window's menu of extras;
// each is enabled only when it can act. No mnemonic takes the letter A, which
// closes the program.
void AddMockExamItems(QMenu& menu, TMockExamController& controller);

#pragma once
class QApplication;

// Runs the program in an existing application object: start-up, the main
// window and the message loop. Returns the process exit code.
int RunApplication(QApplication& app);

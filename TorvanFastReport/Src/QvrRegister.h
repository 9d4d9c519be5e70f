#pragma once
// Makes the cell classes known to the report engine, so that it can create
// them by element name when it reads a template. Every TQvrReport does this
// on creation; calling it again does nothing.
void RegisterQvrClasses();

// Which of the two files that register TestHexagon ran its static initialiser
// first in this program.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& RegistrationOrder();
// Notes a registration; returns its place, so that it can initialise a static.
int NoteRegistration(const char* who);

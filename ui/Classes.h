// Registers every component class of the class library with the
// description loader. Nothing registers itself (an object file of a static
// library that nothing references is left out of the program, and its
// initialisers with it): the program and each test that loads descriptions
// call this, and the like function of every other library whose classes
// the descriptions name, before the first form.
#pragma once

void RegisterUIComponentClasses();

namespace tricircuit {}

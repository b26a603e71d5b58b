// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// The floor the programs are measured against: a process that does nothing, built with the same
// compiler, flags and linkage as they are.
int main()
{
    return 0;
}

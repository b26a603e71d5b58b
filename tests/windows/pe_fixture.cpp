// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The decomment-extremum authors
// Fixtures for the executable check: programs with no resources, with a wrong or a third resource,
// and one that imports a DLL of its own (this file built as a shared library).
#ifdef PE_FIXTURE_IMPORT
__declspec(dllimport) int pe_fixture_value();

int main()
{
    return pe_fixture_value();
}
#else
__declspec(dllexport) int pe_fixture_value()
{
    return 0;
}

int main()
{
    return pe_fixture_value();
}
#endif

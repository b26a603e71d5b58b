# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# installer_codes(<version> <product var> <package var>): the installer's product and package
# codes, name-based UUIDs of the width's upgrade code (INSTALLER_UPGRADE_CODE) and the version, so
# that every build of one version and width carries the same.
function(installer_codes version product package)
    set(namespace NAMESPACE "${INSTALLER_UPGRADE_CODE}")
    string(UUID code ${namespace} NAME "product ${version}" TYPE SHA1 UPPER)
    set(${product} "${code}" PARENT_SCOPE)
    string(UUID code ${namespace} NAME "package ${version}" TYPE SHA1 UPPER)
    set(${package} "${code}" PARENT_SCOPE)
endfunction()

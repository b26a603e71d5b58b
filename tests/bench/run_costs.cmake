# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The cost of whole runs, beside the cost of doing nothing: instructions counted by callgrind (the
# same count on a busy machine as on an idle one) and peak resident memory from /usr/bin/time -v;
# the same for the static build when it has been made, and the wall time of whole runs of both
# builds from hyperfine.
#   cmake -DVALGRIND=<valgrind> -DTIME=<time> -DHYPERFINE=<hyperfine> -DEMPTY=<program>
#         -DDECOMMENT=<program> -DEXTREMUM=<program> -DSTATIC_BIN=<directory>
#         -DWORK_DIR=<directory> -P run_costs.cmake
# STATIC_BIN holds the static build's decomment, extremum and empty_program. It fails only when a
# run cannot be measured; the targets are reported, not enforced.
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK_DIR}")
set(report "")

function(say line)
    message("${line}")
    set(report "${report}${line}\n" PARENT_SCOPE)
endfunction()

# text padded with blanks to width: on the left with RIGHT, else on the right.
function(pad text width var)
    string(LENGTH "${text}" length)
    set(blanks "")
    if(length LESS width)
        math(EXPR missing "${width} - ${length}")
        string(REPEAT " " ${missing} blanks)
    endif()
    if("RIGHT" IN_LIST ARGN)
        set(${var} "${blanks}${text}" PARENT_SCOPE)
    else()
        set(${var} "${text}${blanks}" PARENT_SCOPE)
    endif()
endfunction()

# value / 10^digits as a decimal with that many digits after the point.
function(decimal value digits var)
    string(REPEAT "0" ${digits} zeros)
    set(scale "1${zeros}")
    math(EXPR whole "${value} / ${scale}")
    math(EXPR part "${value} % ${scale}")
    pad("${part}" ${digits} part RIGHT)
    string(REPLACE " " "0" part "${part}")
    set(${var} "${whole}.${part}" PARENT_SCOPE)
endfunction()

# verdict(<what> <value> <limit> <target>): whether value, shown as what, is within limit.
function(verdict what value limit target)
    if(value LESS_EQUAL limit)
        say("${what}: within the target of ${target}")
    else()
        say("${what}: OVER the target of ${target}")
    endif()
    set(report "${report}" PARENT_SCOPE)
endfunction()

# measure(<name> <standard input> <program> [arg...]): <name>_instructions and <name>_kib.
function(measure name input program)
    set(in "${WORK_DIR}/${name}.stdin")
    set(out "${WORK_DIR}/${name}.callgrind")
    file(WRITE "${in}" "${input}")
    execute_process(
        COMMAND "${VALGRIND}" --tool=callgrind "--callgrind-out-file=${out}" "${program}" ${ARGN}
        INPUT_FILE "${in}" OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
    file(STRINGS "${out}" summary REGEX "^summary: [0-9]+$")
    if(NOT status EQUAL 0 OR NOT summary)
        message(FATAL_ERROR "callgrind could not measure ${name} (status ${status}):\n${errors}")
    endif()
    string(REGEX REPLACE "^summary: " "" instructions "${summary}")

    execute_process(COMMAND "${TIME}" -v "${program}" ${ARGN}
        INPUT_FILE "${in}" OUTPUT_QUIET ERROR_VARIABLE usage RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT usage MATCHES "Maximum resident set size \\(kbytes\\): ([0-9]+)")
        message(FATAL_ERROR "${TIME} -v could not measure ${name} (status ${status}):\n${usage}")
    endif()
    set(${name}_instructions ${instructions} PARENT_SCOPE)
    set(${name}_kib ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The integers 1 to count as a list, built in chunks (one long string appended to number by number
# would be copied over and over).
function(numbers count var)
    set(all "")
    set(chunk "")
    foreach(n RANGE 1 ${count})
        string(APPEND chunk ";${n}")
        math(EXPR rest "${n} % 1000")
        if(rest EQUAL 0)
            string(APPEND all "${chunk}")
            set(chunk "")
        endif()
    endforeach()
    string(SUBSTRING "${all}${chunk}" 1 -1 all)
    set(${var} "${all}" PARENT_SCOPE)
endfunction()

# measure_runs(<prefix> <empty> <decomment> <extremum>): the four runs of a cost table.
macro(measure_runs prefix empty decomment extremum)
    measure(${prefix}empty "" "${empty}")
    measure(${prefix}decomment "x = 1; /* note */ y = 2;\n" "${decomment}")
    measure(${prefix}extremum3 "" "${extremum}" -s 4 -2 9)
    measure(${prefix}extremum10 "" "${extremum}" -l 3 9 -4 9 1 12 -7 0 5 8)
endmacro()

# cost_table(<prefix>): the four runs measured by measure_runs, each with its ratio to the empty
# program; <prefix>most is the most instructions of a run.
function(cost_table prefix)
    say("run                                 instructions   ratio   peak memory (KiB)")
    set(worst 0)
    set(most 0)
    foreach(row "empty;empty program" "decomment;decomment, typical line"
                "extremum3;extremum -s 4 -2 9" "extremum10;extremum -l, ten numbers")
        list(GET row 0 name)
        list(GET row 1 label)
        set(count ${${prefix}${name}_instructions})
        math(EXPR milli "${count} * 1000 / ${${prefix}empty_instructions}")
        if(milli GREATER worst)
            set(worst ${milli})
        endif()
        if(count GREATER most)
            set(most ${count})
        endif()
        decimal(${milli} 3 ratio)
        pad("${label}" 34 label)
        pad("${count}" 14 count RIGHT)
        pad("${ratio}" 8 ratio RIGHT)
        pad("${${prefix}${name}_kib}" 20 kib RIGHT)
        say("${label}${count}${ratio}${kib}")
    endforeach()
    set(report "${report}" PARENT_SCOPE)
    set(${prefix}worst ${worst} PARENT_SCOPE)
    set(${prefix}most ${most} PARENT_SCOPE)
endfunction()

measure_runs("" "${EMPTY}" "${DECOMMENT}" "${EXTREMUM}")
say("Cost of one run: instructions (callgrind) and peak resident memory (/usr/bin/time -v)")
say("")
cost_table("")
decimal(${worst} 3 worst_ratio)
verdict("highest ratio ${worst_ratio}" ${worst} 1100 1.10)

say("")
say("Growth of extremum -l: instructions per number, beyond the empty program's")
say("")
say("numbers     instructions   per number")
foreach(count 10 1000 100000)
    numbers(${count} list)
    measure(extremum_${count} "" "${EXTREMUM}" -l ${list})
    math(EXPR tenths "(${extremum_${count}_instructions} - ${empty_instructions}) * 10 / ${count}")
    set(per_${count} ${tenths})
    decimal(${tenths} 1 per)
    pad("${count}" 8 shown_count RIGHT)
    pad("${extremum_${count}_instructions}" 17 shown_instructions RIGHT)
    pad("${per}" 13 per RIGHT)
    say("${shown_count}${shown_instructions}${per}")
endforeach()
if(per_1000 GREATER per_100000)
    math(EXPR hundredths "${per_1000} * 100 / ${per_100000}")
else()
    math(EXPR hundredths "${per_100000} * 100 / ${per_1000}")
endif()
decimal(${hundredths} 2 spread)
verdict("per number, 1,000 against 100,000 numbers, ${spread} times" ${hundredths} 150 1.5)

# The static build: the same runs, and the wall time of whole runs against the dynamic build.
set(static_programs "${STATIC_BIN}/empty_program" "${STATIC_BIN}/decomment" "${STATIC_BIN}/extremum")
set(static_built TRUE)
foreach(program IN LISTS static_programs)
    if(NOT EXISTS "${program}")
        set(static_built FALSE)
    endif()
endforeach()
if(NOT static_built)
    say("")
    say("No static build in ${STATIC_BIN}: run cmake --workflow --preset linux-static for its rows")
    file(WRITE "${WORK_DIR}/costs.txt" "${report}")
    return()
endif()

measure_runs(static_ ${static_programs})
say("")
say("The static x86-64 build (musl, static-pie): instructions and peak resident memory")
say("")
cost_table(static_)
verdict("most instructions in a run ${static_most}" ${static_most} 10000 10,000)

# hyperfine starts each command itself, with no shell between, and standard input empty: decomment
# reads end of input at once. Each program of the dynamic build is followed by its static twin.
set(runs 2000)
set(json "${WORK_DIR}/hyperfine.json")
execute_process(
    COMMAND "${HYPERFINE}" -N --style none --warmup 100 --runs ${runs} --export-json "${json}"
        "${EMPTY}" "${STATIC_BIN}/empty_program"
        "${DECOMMENT}" "${STATIC_BIN}/decomment"
        "${EXTREMUM} -s 4 -2 9" "${STATIC_BIN}/extremum -s 4 -2 9"
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hyperfine could not time the runs (status ${status}):\n${errors}")
endif()
file(READ "${json}" timings)

# mean_tenths(<index> <var>): <var>_mean and <var>_deviation, the mean wall time of command <index>
# and its standard deviation, in tenths of a microsecond.
function(mean_tenths index var)
    string(JSON mean GET "${timings}" results ${index} mean)
    string(JSON deviation GET "${timings}" results ${index} stddev)
    # Seconds as JSON writes them, possibly with an exponent, scaled by 10^7 in the digits alone:
    # CMake's arithmetic has no fractions.
    foreach(value mean deviation)
        if(NOT "${${value}}" MATCHES "^([0-9]+)\\.?([0-9]*)([eE]([-+]?[0-9]+))?$")
            message(FATAL_ERROR "hyperfine wrote a time of ${${value}}")
        endif()
        set(digits "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
        set(exponent 0)
        if(CMAKE_MATCH_4)
            set(exponent ${CMAKE_MATCH_4})
        endif()
        string(LENGTH "${CMAKE_MATCH_1}" point)
        math(EXPR keep "${point} + ${exponent} + 7")
        set(tenths 0)
        if(keep GREATER 0)
            string(REPEAT "0" ${keep} zeros)
            string(SUBSTRING "${digits}${zeros}" 0 ${keep} tenths)
            # Without its leading zeros (REGEX REPLACE would take "^" again after each match).
            string(REGEX MATCH "^0*([0-9]+)$" tenths "${tenths}")
            set(tenths "${CMAKE_MATCH_1}")
        endif()
        set(${var}_${value} ${tenths} PARENT_SCOPE)
    endforeach()
endfunction()

say("")
say("Wall time of whole runs (hyperfine, ${runs} runs each, no shell): static against dynamic")
say("")
say("run                              dynamic (us)    static (us)   static / dynamic")
set(worst 0)
set(index 0)
foreach(label "empty program" "decomment, end of input" "extremum -s 4 -2 9")
    math(EXPR other "${index} + 1")
    mean_tenths(${index} dynamic)
    mean_tenths(${other} static)
    math(EXPR milli "${static_mean} * 1000 / ${dynamic_mean}")
    if(NOT label STREQUAL "empty program" AND milli GREATER worst)
        set(worst ${milli})
    endif()
    decimal(${dynamic_mean} 1 shown_dynamic)
    decimal(${dynamic_deviation} 1 shown_dynamic_deviation)
    decimal(${static_mean} 1 shown_static)
    decimal(${static_deviation} 1 shown_static_deviation)
    decimal(${milli} 3 ratio)
    pad("${label}" 27 label)
    pad("${shown_dynamic} +- ${shown_dynamic_deviation}" 18 shown_dynamic RIGHT)
    pad("${shown_static} +- ${shown_static_deviation}" 16 shown_static RIGHT)
    pad("${ratio}" 19 ratio RIGHT)
    say("${label}${shown_dynamic}${shown_static}${ratio}")
    math(EXPR index "${index} + 2")
endforeach()
decimal(${worst} 3 worst_ratio)
verdict("highest ratio of the two programs ${worst_ratio}" ${worst} 500 0.5)

file(WRITE "${WORK_DIR}/costs.txt" "${report}")

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The rules of mdl that the Markdown keeps, with our line length.
all
# Lines of prose are wrapped at 100 columns, like the code; tables and code blocks run longer.
rule 'MD013', :line_length => 100, :tables => false, :ignore_code_blocks => true
# Lists are marked with hyphens.
rule 'MD004', :style => :dash
# Nested list items are indented by two blanks, as the hyphen's width needs.
rule 'MD007', :indent => 2
# Each file starts with its SPDX comment lines, so its first heading is not its first line.
exclude_rule 'MD002'
exclude_rule 'MD041'
# Code blocks are fenced, which this rule does not tell apart from indented ones.
exclude_rule 'MD046'
# Code spans show bytes exactly, the closing blank of the prompt "Input: " among them.
exclude_rule 'MD038'
# Ordered lists count up: 1, 2, 3.
rule 'MD029', :style => :ordered

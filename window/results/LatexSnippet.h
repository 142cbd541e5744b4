// SPDX-License-Identifier: MIT
/* A partition for a LaTeX document: its diagram for the ytableau package and
   its multiplicity form in math mode. For {2,2,1}:
     % \usepackage{ytableau}
     \ydiagram{2,2,1}
     $2^{2}\,1$
   and with the hook lengths in the cells:
     % \usepackage{ytableau}
     \begin{ytableau}
     4 & 2 \\
     3 & 1 \\
     1
     \end{ytableau}
     $2^{2}\,1$
*/
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// `parts` are a partition, non-increasing.
QString LatexSnippet(const std::vector<int32_t>& parts, bool hooks);
